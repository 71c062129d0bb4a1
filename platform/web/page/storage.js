// The player's files in localStorage, one key per file.

const PREFIX = 'concentric/';

function probe() {
    try {
        const s = globalThis.localStorage;
        if (!s) return null;
        s.setItem(PREFIX + '.probe', '1');
        s.removeItem(PREFIX + '.probe');
        return s;
    } catch {
        return null;
    }
}

export function createStorage() {
    const store = probe();

    // Every kept file as [name, text]; none when the storage is missing or refused.
    function files() {
        const out = [];
        if (!store) return out;
        try {
            for (let i = 0; i < store.length; ++i) {
                const key = store.key(i);
                if (key && key.startsWith(PREFIX) && key !== PREFIX + '.probe') {
                    out.push([key.slice(PREFIX.length), store.getItem(key) ?? '']);
                }
            }
        } catch (e) {
            console.warn(`storage: reading failed: ${e.name}`);
        }
        return out;
    }

    function storageWrite(name, text) {
        if (!store) return false;
        try {
            store.setItem(PREFIX + name, text);
            return true;
        } catch {
            // Full (QuotaExceededError) or refused (SecurityError): the game says so and keeps
            // going.
            return false;
        }
    }

    function storageRemove(name) {
        try {
            store?.removeItem(PREFIX + name);
        } catch (e) {
            console.warn(`storage: removing ${name} failed: ${e.name}`);
        }
    }

    return {ok: store !== null, files, storageWrite, storageRemove};
}
