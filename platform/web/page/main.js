// Boots the game module, runs its frames on the display's refresh and draws each one.
import {createAudio} from './audio.js';
import {canvasScale, createRenderer} from './canvas.js';
import {bindInput} from './input.js';
import {createStorage} from './storage.js';
import {createTabs} from './tabs.js';

const KEPT_COSTS = 600;
const canvas = document.getElementById('game');
const stage = document.getElementById('stage');
const encoder = new TextEncoder();
const decoder = new TextDecoder();
const stats = {
    firstDrawnMs: null,
    frameCosts: [],
    frames: 0
};
let module = null;
// The page's own texts follow the game's language: Chinese for a Chinese browser, else English.
const chinese = /^zh/i.test(navigator.language || '');

const heap = () => ({u8: module.HEAPU8, u32: module.HEAPU32, f32: module.HEAPF32});

// `fn(...pointers)` with each text as NUL-terminated bytes in the module's memory.
function withTexts(texts, fn) {
    const pointers = texts.map((text) => {
        const bytes = encoder.encode(text);
        const p = module._malloc(bytes.length + 1);
        module.HEAPU8.set(bytes, p);
        module.HEAPU8[p + bytes.length] = 0;
        return p;
    });
    try {
        return fn(...pointers);
    } finally {
        pointers.forEach((p) => module._free(p));
    }
}

function cString(p) {
    const bytes = module.HEAPU8;
    let end = p;
    while (bytes[end]) ++end;
    return decoder.decode(bytes.subarray(p, end));
}

// The whole safe area, sized in device pixels: the game fits its canvas inside whatever the
// shape, and its backgrounds fill the rest.
function layout() {
    const style = getComputedStyle(stage);
    const availW =
        stage.clientWidth - parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
    const availH =
        stage.clientHeight - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom);
    const dpr = devicePixelRatio || 1;
    const w = Math.max(1, Math.floor(availW * dpr));
    const h = Math.max(1, Math.floor(availH * dpr));
    canvas.style.width = `${w / dpr}px`;
    canvas.style.height = `${h / dpr}px`;
    if (canvas.width === w && canvas.height === h) return false;
    canvas.width = w;
    canvas.height = h;
    return true;
}

function canvasToClient(x, y) {
    const r = canvas.getBoundingClientRect();
    const s = canvasScale(canvas.width, canvas.height);
    const w = canvas.width / s, h = canvas.height / s;
    return {x: r.left + r.width * (x / w + 0.5), y: r.top + r.height * (0.5 - y / h)};
}

function openUrl(url) {
    if (!/^https?:\/\//i.test(url)) return false;
    try {
        window.open(url, '_blank', 'noopener');
        return true;
    } catch {
        return false;
    }
}

function vibrate(ms) {
    try {
        navigator.vibrate?.(ms);
    } catch {
        // not offered here
    }
}

// The recording so far, as a file the browser saves.
function downloadRecording() {
    const text = cString(module._web_recording());
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([text], {type: 'text/plain'}));
    link.download = 'concentric-recording.txt';
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
}

// The button sits in a strip of its own under the game, which shrinks to leave it room.
function showRecordButton() {
    document.body.classList.add('recording');
    const button = document.getElementById('record');
    if (chinese) button.textContent = '下载录制';
    button.hidden = false;
    button.addEventListener('click', downloadRecording);
}

// Another tab has the game: this one says so and offers to take it.
function showElsewhere(tabs) {
    const notice = document.getElementById('elsewhere');
    const button = notice.querySelector('button');
    if (chinese) {
        notice.querySelector('p').textContent = '游戏已在另一个标签页或窗口中打开。';
        button.textContent = '在这里继续';
    }
    button.onclick = tabs.continueHere;
    notice.hidden = false;
}

async function boot() {
    const renderer = createRenderer(canvas);
    const audio = createAudio();
    const storage = createStorage();
    const web = {
        uploadImage: renderer.uploadImage,
        measureText: renderer.measureText,
        lineHeight: renderer.lineHeight,
        audioStart: audio.audioStart,
        audioVolume: audio.audioVolume,
        audioStop: audio.audioStop,
        storageWrite: storage.storageWrite,
        storageRemove: storage.storageRemove,
        openUrl,
        vibrate,
    };
    // The module loads while the other tabs are asked.
    const tabs = createTabs();
    const [created, turn] = await Promise.all([globalThis.createConcentric({web}), tabs.claim()]);
    module = created;
    if (!turn.play) {
        showElsewhere(tabs);
        return new Promise(() => {});
    }

    for (const [name, text] of turn.files ?? storage.files()) {
        const length = encoder.encode(text).length;
        withTexts([name, text], (namePtr, data) => module._web_put_file(namePtr, data, length));
    }
    // ?seed=N replays a game; ?start=MODE opens a mode after the first frame; ?record keeps
    // the session as a recording that the button under the canvas downloads.
    const query = new URLSearchParams(location.search);
    const seed = /^\d+$/.test(query.get('seed') ?? '') ? Number(query.get('seed')) : Date.now();
    const start = query.get('start') ?? '';
    const record = query.has('record');
    if (record) showRecordButton();
    layout();
    withTexts(
        [navigator.language || '', start],
        (lang, mode) => module._web_start(
            lang, canvas.width, canvas.height, seed, storage.ok ? 1 : 0, mode, record ? 1 : 0));

    let running = true;
    const game = {
        pointer: (kind, id, x, y) => running && module._web_pointer(kind, id, x, y),
        key: (code, down) => running && module._web_key(code, down),
    };
    bindInput(canvas, game, audio.unlock);
    addEventListener('resize', () => {
        if (layout() && running) module._web_resize(canvas.width, canvas.height);
    });

    // Hidden or left: the game saves in the frame run at once.
    let paused = false;
    const pause = (p) => {
        if (!running || paused === p) return;
        paused = p;
        audio.pause(p);
        module._web_pause(p ? 1 : 0);
        if (p) module._web_frame(performance.now());
    };
    // Another tab keeps the game, and this one's has nothing to save: it was saved when the
    // page was hidden, or it has only just started.
    const yieldGame = () => {
        running = false;
        audio.pause(true);
        showElsewhere(tabs);
    };
    tabs.onLost(yieldGame);
    // Shown again: it plays on unless another tab started meanwhile.
    const show = () => {
        if (paused && running) tabs.recheck().then((mine) => (mine ? pause(false) : yieldGame()));
    };
    document.addEventListener(
        'visibilitychange', () => (document.visibilityState === 'hidden' ? pause(true) : show()));
    addEventListener('pagehide', () => {
        pause(true);
        tabs.leave();
    });
    addEventListener('pageshow', show);
    tabs.onGiveUp(() => {
        pause(true);
        running = false;
        showElsewhere(tabs);
        return storage.files();
    });

    let firstFrame;
    const ready = new Promise((resolve) => {
        firstFrame = resolve;
    });
    const frame = () => {
        if (!running) return;  // another tab has the game
        const start = performance.now();
        const quit = module._web_frame(start) === 0;
        const drawn = renderer.draw(heap(), module._web_frame_buffer());
        const end = performance.now();
        stats.frames++;
        stats.frameCosts.push(end - start);
        if (stats.frameCosts.length > KEPT_COSTS) stats.frameCosts.shift();
        if (drawn > 0 && stats.firstDrawnMs === null) stats.firstDrawnMs = end;
        if (stats.frames === 1) firstFrame();
        // A game that has quit leaves the page the way the player came.
        if (quit) {
            running = false;
            history.go(-2);
        } else {
            requestAnimationFrame(frame);
        }
    };
    requestAnimationFrame(frame);
    return ready;
}

const ready = boot();
ready.catch((e) => {
    console.error(`concentric: the game did not start: ${e}`);
    document.body.classList.add('failed');
});
window.concentric = {
    ready,
    sceneDump: () => JSON.parse(cString(module._web_scene_dump())),
    canvasToClient,
    stats,
};

if ('serviceWorker' in navigator && isSecureContext) {
    navigator.serviceWorker.register('sw.js').catch(
        (e) => console.warn(`concentric: no offline copy: ${e}`));
}
