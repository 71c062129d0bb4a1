// The module's imports: each decodes its strings and forwards to the page's `web` object.
mergeInto(LibraryManager.library, {
    concentric_upload_image: function(
        id, px, w, h) { Module['web'].uploadImage(id, HEAPU8.subarray(px, px + w * h * 4), w, h); },
    concentric_measure_text: function(font, fontLen, size, text, textLen) {
        return Module['web'].measureText(
            UTF8ToString(font, fontLen), size, UTF8ToString(text, textLen));
    },
    concentric_line_height: function(
        font, fontLen,
        size) { return Module['web'].lineHeight(UTF8ToString(font, fontLen), size); },
    concentric_audio_start: function(
        id, name, nameLen, samples, frames, rate, channels, volume, pitch, loop) {
        // A view: the page copies it only for a clip it has not cached yet.
        var at = samples >> 2;
        Module['web'].audioStart(
            id, UTF8ToString(name, nameLen), HEAPF32.subarray(at, at + frames * channels), frames,
            rate, channels, volume, pitch, loop !== 0);
    },
    concentric_audio_volume: function(id, volume) { Module['web'].audioVolume(id, volume); },
    concentric_audio_stop: function(id) { Module['web'].audioStop(id); },
    concentric_storage_write: function(name, nameLen, data, dataLen) {
        return Module['web'].storageWrite(UTF8ToString(name, nameLen), UTF8ToString(data, dataLen));
    },
    concentric_storage_remove: function(
        name, nameLen) { Module['web'].storageRemove(UTF8ToString(name, nameLen)); },
    concentric_open_url: function(
        url, len) { return Module['web'].openUrl(UTF8ToString(url, len)) ? 1 : 0; },
    concentric_vibrate: function(ms) { Module['web'].vibrate(ms); },
});
