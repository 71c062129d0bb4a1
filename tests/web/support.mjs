// What the browser tests share: the page served from 127.0.0.1, Debian's Chromium as a phone
// with touch, the scene read through the page's test hooks, and touches on the scene's nodes.
import {spawn} from 'node:child_process';
import {appendFileSync} from 'node:fs';
import {dirname, join, resolve} from 'node:path';
import {after, before} from 'node:test';
import {fileURLToPath} from 'node:url';
import {chromium, devices} from 'playwright-core';

export const ROOT = resolve(dirname(fileURLToPath(import.meta.url)), '../..');
export const DIST = process.env.CONCENTRIC_WEB_DIST ?? join(ROOT, 'build-web/dist');
export const CLASSIC = 'UIRoot/MiddleCanvas/GameClassicModeUI';

// A Pixel 7 held upright, the whole screen given to the page (as when added to the home screen).
export const PHONE = {
    ...devices['Pixel 7'],
    viewport: {width: 412, height: 915}
};

// Starts scripts/serve-web on `folder` on a free port; resolves once it prints its address.
export async function serve(folder = DIST) {
    const child = spawn(join(ROOT, 'scripts/serve-web'), ['--port', '0', folder], {
        stdio: ['ignore', 'pipe', 'pipe'],
    });
    let output = '';
    const origin = await new Promise((found, failed) => {
        const timer =
            setTimeout(() => failed(new Error(`serve-web said nothing usable:\n${output}`)), 15000);
        const read = (chunk) => {
            output += chunk;
            const m = /serving .* at (http:\/\/127\.0\.0\.1:\d+)\//.exec(output);
            if (m) {
                clearTimeout(timer);
                found(m[1]);
            }
        };
        child.stdout.on('data', read);
        child.stderr.on('data', read);
        child.on('exit', (code) => {
            clearTimeout(timer);
            failed(new Error(`serve-web exited (${code}):\n${output}`));
        });
    });
    return {
        origin,
        url: `${origin}/`,
        stop: () => new Promise((done) => {
            if (child.exitCode !== null) return done();
            child.once('exit', done);
            child.kill();
        }),
    };
}

export function launch() {
    return chromium.launch({
        executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
        // Chromium's sandbox refuses to start as root, which CI is.
        args: process.getuid?.() === 0 ? ['--no-sandbox'] : [],
    });
}

// The page served and a browser launched before a file's tests, both stopped after them; read
// `web.server` and `web.browser` inside the tests.
export function servedBrowser() {
    const web = {};
    before(async () => {
        web.server = await serve();
        web.browser = await launch();
    });
    after(async () => {
        await web.browser?.close();
        await web.server?.stop();
    });
    return web;
}

// The page's console errors (the game's own error log lines among them) and every URL asked
// for by the page or its service worker, from now on.
export function watch(page) {
    const seen = {errors: [], requests: []};
    page.on('console', (m) => {
        if (m.type() === 'error' || m.text().startsWith('[E]')) seen.errors.push(m.text());
    });
    page.on('pageerror', (e) => seen.errors.push(String(e)));
    page.context().on('request', (r) => seen.requests.push(r.url()));
    return seen;
}

// `promise`, or a failure naming `what` once `ms` have passed.
export function within(promise, what, ms = 15000) {
    let timer;
    const late = new Promise((_, failed) => {
        timer = setTimeout(() => failed(new Error(`timed out waiting for ${what}`)), ms);
    });
    return Promise.race([promise, late]).finally(() => clearTimeout(timer));
}

const gameReady = (page) =>
    within(page.evaluate(() => window.concentric.ready), 'the game\'s first frame');

// Loads the game at `url` and waits for its first frame.
export async function openGame(page, url) {
    await page.goto(url);
    await gameReady(page);
}

export async function reloadGame(page) {
    await page.reload();
    await gameReady(page);
}

// Waits until the page's service worker has its files and answers the page's requests.
export async function offlineReady(page) {
    await within(page.evaluate(() => navigator.serviceWorker.ready), 'the service worker');
    await page.waitForFunction(
        () => navigator.serviceWorker.controller !== null, null, {timeout: 15000});
}

export const sceneOf = (page) => page.evaluate(() => window.concentric.sceneDump());

// The node at `path` ("UIRoot/TopCanvas/GDPRUI"), or null.
export function findNode(scene, path) {
    let node = null;
    let level = scene.roots;
    for (const name of path.split('/').filter(Boolean)) {
        node = level.find((n) => n.name === name) ?? null;
        if (!node) return null;
        level = node.children ?? [];
    }
    return node;
}

export const shown = (node) => Boolean(node?.activeInHierarchy);

export function textOf(node) { return node?.components?.find((c) => 'text' in c)?.text ?? null; }

// The rings a cell or a tray piece shows, small to big, by sprite ("" where a size is empty:
// no sprite, or one faded out, as a cleared ring is).
export function ringsOf(node) {
    return ['Index1', 'Index2', 'Index3'].map((name) => {
        const ring = node?.children?.find((c) => c.name === name);
        const image = ring?.components?.find((c) => c.kind === 'ImageWidget');
        const visible = ring?.activeInHierarchy && image?.sprite && !/00$/.test(image.color ?? '');
        return visible ? image.sprite : '';
    });
}

// The Classic board's score text.
export const score = (scene) => textOf(findNode(scene, `${CLASSIC}/TopObj/ScoreText`));

// What makes the game the same one: the score, every cell's rings, and each tray slot's
// rings or that it is spent.
export function gameOf(scene) {
    const node = (path) => findNode(scene, `${CLASSIC}/${path}`);
    const game = {score: score(scene)};
    for (let i = 0; i < 9; ++i) game[`cell ${i}`] = ringsOf(node(`Layout/ChessesObj${i}`));
    for (let i = 0; i < 3; ++i) {
        const piece = node(`BlockObj/Block${i}`);
        game[`piece ${i}`] = shown(piece) ? ringsOf(piece) : 'spent';
    }
    return game;
}

// Polls the scene until `check(scene)` returns something truthy, and returns that; `what` names
// what is awaited, or is a function that says it of the last scene seen.
export async function waitForScene(page, check, what, timeoutMs = 10000) {
    const until = Date.now() + timeoutMs;
    for (;;) {
        const scene = await sceneOf(page);
        const result = check(scene);
        if (result) return result;
        if (Date.now() > until) {
            throw new Error(
                `timed out waiting for ${typeof what === 'function' ? what(scene) : what}`);
        }
        await page.waitForTimeout(50);
    }
}

// Waits until Classic's cell `cell` (0..8) shows rings, and returns them as ringsOf does.
export const waitForRingsIn = (page, cell) => waitForScene(page, (s) => {
    const rings = ringsOf(findNode(s, `${CLASSIC}/Layout/ChessesObj${cell}`));
    return rings.some(Boolean) && rings;
}, `rings in cell ${cell}`);

export const waitForNode = (page, path, timeoutMs) =>
    waitForScene(page, (s) => shown(findNode(s, path)) && findNode(s, path), path, timeoutMs);

// Waits for `n` display frames; the game runs one frame on each.
export async function frames(page, n) {
    await page.evaluate(
        (count) => new Promise((done) => {
            let left = count;
            const tick = () => (--left <= 0 ? done() : requestAnimationFrame(tick));
            requestAnimationFrame(tick);
        }),
        n);
}

// Canvas units (origin at the screen's centre, y up) to the page's CSS pixels.
export const toClient = (page, x, y) =>
    page.evaluate(([cx, cy]) => window.concentric.canvasToClient(cx, cy), [x, y]);

export function centreOf(node) {
    const [x0, y0, x1, y1] = node.rect;
    return {x: (x0 + x1) / 2, y: (y0 + y1) / 2};
}

// A real tap (touch start and end) on the centre of the node at `path`, once it shows.
export async function tap(page, path) {
    const c = centreOf(await waitForNode(page, path));
    const p = await toClient(page, c.x, c.y);
    await page.touchscreen.tap(p.x, p.y);
}

// One finger put down at `from`, moved in `steps` touch moves to `to`, lifted there (CSS
// pixels), or, with `cancel`, taken by the browser there; `pause(i)` runs after the press (0)
// and after each move, `beforeEnd` before the finger goes.
export async function touchDrag(page, from, to, options = {}) {
    const {steps = 8, pause = () => frames(page, 1), cancel = false, beforeEnd} = options;
    const cdp = await page.context().newCDPSession(page);
    const send = (type, points) =>
        cdp.send('Input.dispatchTouchEvent', {type, touchPoints: points});
    await send('touchStart', [{x: from.x, y: from.y, id: 1}]);
    await pause(0);
    for (let i = 1; i <= steps; ++i) {
        const t = i / steps;
        await send(
            'touchMove',
            [{x: from.x + (to.x - from.x) * t, y: from.y + (to.y - from.y) * t, id: 1}]);
        await pause(i);
    }
    await beforeEnd?.();
    await send(cancel ? 'touchCancel' : 'touchEnd', []);
    await cdp.detach();
}

// Drags tray piece `piece` of the Classic board onto cell `cell` (0..8, rows from the top):
// the finger ends below the cell, as a dragged piece floats 120 units above the finger.
// `options` as touchDrag's.
export async function dragPiece(page, piece, cell, options = {}) {
    const scene = await sceneOf(page);
    const from = centreOf(findNode(scene, `${CLASSIC}/BlockObj/Block${piece}`));
    const target = centreOf(findNode(scene, `${CLASSIC}/Layout/ChessesObj${cell}`));
    await touchDrag(
        page, await toClient(page, from.x, from.y), await toClient(page, target.x, target.y - 120),
        {...options, pause: (i) => frames(page, i === 0 ? 6 : 1)});
}

// A running Classic game with no score yet, as prefs.json holds it. Cells are rows of
// three-digit stacks (small, middle, big palette index), tray pieces three digits.
export function classicGame({rows, tray}) {
    const prefs = {};
    const put = (key, v) => {
        prefs[key] = {int: v};
    };
    put('_isOpenGDPR', 1);
    put('GameMode', 1);
    put('GamePlayerState', 3);
    put('CurrentScore', 0);
    put('CurrentCombo', 1);
    put('BackSpaceCount', 3);
    put('DieCount', 0);
    put('RecoveryCount', 5);
    put('ClassicMaxScore', 100);
    put('ColorMode', 0);
    rows.forEach((row, r) => row.split(' ').forEach((cell, c) => {
        for (let k = 0; k < 3; ++k) put(`Classic_ChessesItem_${r}_${c}_Rings${k}`, Number(cell[k]));
    }));
    tray.forEach((piece, i) => {
        put(`Classic_DragBlock_${i}_used`, 0);
        for (let k = 0; k < 3; ++k) put(`Classic_DragBlock_${i}_Rings${k}`, Number(piece[k]));
    });
    return prefs;
}

// Puts `prefs` where the page keeps prefs.json (localStorage, under the page's key for it)
// before the context's first page loads; later loads in the same tab find what the game saved.
export async function storePrefs(context, prefs) {
    await context.addInitScript((text) => {
        if (sessionStorage.getItem('prefs put')) return;
        sessionStorage.setItem('prefs put', '1');
        localStorage.setItem('concentric/prefs.json', text);
    }, JSON.stringify(prefs, null, 2));
}

// A measured figure: in the test's output, and appended to $CONCENTRIC_WEB_FIGURES for the
// script that sums the run up.
export function figure(t, text) {
    t.diagnostic(text);
    if (process.env.CONCENTRIC_WEB_FIGURES)
        appendFileSync(process.env.CONCENTRIC_WEB_FIGURES, `${text}\n`);
}

// A Classic game one drop from a line: tray piece 0 (a small red ring) on cell 2 completes the
// top row of small red rings. Every other line differs in colour, so nothing else clears.
export const NEAR_A_LINE = classicGame({
    rows: ['100 100 000', '040 523 006', '700 080 030'],
    tray: ['100', '020', '304'],
});
