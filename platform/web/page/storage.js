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
                // Names from a dot are the page's own marks, not files.
                if (key?.startsWith(PREFIX) && key[PREFIX.length] !== '.') {
                    out.push([key.slice(PREFIX.length), store.getItem(key) ?? '']);
                }
            }
        } catch (e) {
            console.warn(`storage: reading failed: ${e.name}`);
        }
        return out;
    }

    // 1 kept, 0 the storage is full (QuotaExceededError), -1 refused (SecurityError and the
    // like); the game logs the line and keeps going.
    function storageWrite(name, text) {
        if (!store) return -1;
        try {
            store.setItem(PREFIX + name, text);
            return 1;
        } catch (e) {
            return e?.name === 'QuotaExceededError' ? 0 : -1;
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
