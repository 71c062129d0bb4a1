// Voices through WebAudio. Browsers allow sound only after a gesture: the context is made (or
// resumed) on the first touch or key. Effects started before then are dropped; a loop (the
// music) waits and starts with the first gesture.

export function createAudio() {
    let context = null;
    const buffers = new Map();
    const voices = new Map();
    const waiting = new Map();

    function unlock() {
        const Context = globalThis.AudioContext || globalThis.webkitAudioContext;
        if (!Context) return;
        try {
            if (!context) context = new Context();
            if (context.state === 'suspended') context.resume().catch(() => {});
        } catch (e) {
            console.warn(`audio: no sound: ${e.name}`);
            return;
        }
        for (const [id, v] of waiting) play(id, ...v);
        waiting.clear();
    }

    // A hidden page is silent.
    function pause(paused) {
        if (!context) return;
        (paused ? context.suspend() : context.resume()).catch(() => {});
    }

    function bufferFor(name, samples, frames, rate, channels) {
        let buffer = buffers.get(name);
        if (buffer) return buffer;
        buffer = context.createBuffer(channels, frames, rate);
        for (let c = 0; c < channels; ++c) {
            const out = buffer.getChannelData(c);
            for (let i = 0, j = c; i < frames; ++i, j += channels) out[i] = samples[j];
        }
        buffers.set(name, buffer);
        return buffer;
    }

    function audioStart(id, name, samples, frames, rate, channels, volume, pitch, loop) {
        if (frames <= 0 || channels <= 0 || rate <= 0) return;
        if (context)
            play(id, name, samples, frames, rate, channels, volume, pitch, loop);
        else if (loop)
            waiting.set(id, [name, samples.slice(), frames, rate, channels, volume, pitch, loop]);
    }

    function play(id, name, samples, frames, rate, channels, volume, pitch, loop) {
        try {
            const source = context.createBufferSource();
            source.buffer = bufferFor(name, samples, frames, rate, channels);
            source.playbackRate.value = pitch > 0 ? pitch : 1;
            source.loop = loop;
            const gain = context.createGain();
            gain.gain.value = volume;
            source.connect(gain).connect(context.destination);
            source.onended = () => {
                if (voices.get(id)?.source === source) voices.delete(id);
            };
            voices.set(id, {source, gain});
            source.start();
        } catch (e) {
            console.warn(`audio: "${name}" did not start: ${e.name}`);
        }
    }

    function audioVolume(id, volume) {
        const w = waiting.get(id);
        if (w) w[5] = volume;
        const v = voices.get(id);
        if (v) v.gain.gain.value = volume;
    }

    function audioStop(id) {
        waiting.delete(id);
        const v = voices.get(id);
        if (!v) return;
        voices.delete(id);
        try {
            v.source.stop();
        } catch {
            // never started or already over
        }
    }

    return {unlock, pause, audioStart, audioVolume, audioStop};
}
