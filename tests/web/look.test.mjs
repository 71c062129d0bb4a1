// The game in the browser looks as the desktop renderer draws it: the same stored game is drawn
// by both, and the board's cells, the tray's pieces and the top bar's buttons are compared
// region by region as grids of mean colours, fine enough that a wrong colour, a missing ring
// or a shifted sprite shows, and loose on the regions with glyphs, which the two font engines
// draw each their own way.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {after, before, test} from 'node:test';

import {CLASSIC, findNode, NEAR_A_LINE, openGame, PHONE, ROOT, sceneOf, servedBrowser, storePrefs, toClient, waitForNode} from './support.mjs';

const RUNNER = process.env.CONCENTRIC_HEADLESS ??
    join(ROOT, 'build-release/apps/headless/concentric-headless');
const SHOT = join(ROOT, 'docs/screenshots/web-classic.png');
const SETTLE_SECONDS = 2;
const GRID = 8;
// Mean absolute difference per colour channel (0..255) over a region's grid, and the most any
// one square of it may differ (a missing small ring alone moves a square by about 40). Regions
// that hold a glyph are held to the mean only: the two font engines draw glyphs differently.
const MEAN_TOLERANCE = 5;
const SQUARE_TOLERANCE = 20;

const SPRITES = [
    ...[...Array(9).keys()].map((i) => `Layout/ChessesObj${i}`),
    ...[0, 1, 2].map((i) => `BlockObj/Block${i}`),
];
const GLYPHS = ['TopObj/BackBtn', 'TopObj/RefreshGameBtn', 'TopObj/ScorePanel'];
const REGIONS = [...SPRITES, ...GLYPHS];

const web = servedBrowser();
let dir;
before(() => {
    dir = mkdtempSync(join(tmpdir(), 'concentric-look-'));
});
after(() => {
    if (dir) rmSync(dir, {recursive: true, force: true});
});

// The desktop renderer's picture of the stored game (576 x 1024 pixels, one per canvas unit)
// and its scene at that frame.
function desktopPicture() {
    assert.ok(existsSync(RUNNER), `no headless runner at ${RUNNER} (scripts/test-web builds it)`);
    mkdirSync(join(dir, 'data'));
    writeFileSync(join(dir, 'data/prefs.json'), JSON.stringify(NEAR_A_LINE, null, 2));
    writeFileSync(
        join(dir, 'script.txt'),
        `data ${join(dir, 'data')}\nseconds ${SETTLE_SECONDS}\n` +
            `dump scene ${join(dir, 'scene.json')}\n`);
    execFileSync(RUNNER, [
        '--log', join(dir, 'log.txt'), '--screenshot', join(dir, 'desktop.png'),
        join(dir, 'script.txt')
    ]);
    return {
        png: readFileSync(join(dir, 'desktop.png')),
        scene: JSON.parse(readFileSync(join(dir, 'scene.json'), 'utf8')),
        toPixels: ([x0, y0, x1, y1]) => [x0 + 288, 512 - y1, x1 + 288, 512 - y0],
    };
}

// The browser's picture at the same moment of the same game, in device pixels.
async function webPicture() {
    const context = await web.browser.newContext(PHONE);
    await storePrefs(context, NEAR_A_LINE);
    const page = await context.newPage();
    await openGame(page, web.server.url);
    await waitForNode(page, `${CLASSIC}/BlockObj/Block0`);
    await page.waitForTimeout(SETTLE_SECONDS * 1000);
    const png = await page.screenshot();
    const scene = await sceneOf(page);
    const dpr = PHONE.deviceScaleFactor;
    const corners = {};
    for (const path of REGIONS) {
        const [x0, y0, x1, y1] = findNode(scene, `${CLASSIC}/${path}`).rect;
        const a = await toClient(page, x0, y1), b = await toClient(page, x1, y0);
        corners[path] = [a.x * dpr, a.y * dpr, b.x * dpr, b.y * dpr];
    }
    await context.close();
    return {png, corners};
}

// Each region of `png` (pixel boxes [x0, y0, x1, y1]) as GRID x GRID mean colours, decoded and
// averaged by the browser on a page of its own.
async function regionColours(png, boxes) {
    const context = await web.browser.newContext();
    const page = await context.newPage();
    const colours = await page.evaluate(async ([data, boxList, grid]) => {
        const image = new Image();
        image.src = `data:image/png;base64,${data}`;
        await image.decode();
        const canvas = new OffscreenCanvas(image.width, image.height);
        const g = canvas.getContext('2d');
        g.drawImage(image, 0, 0);
        const all = g.getImageData(0, 0, image.width, image.height).data;
        return boxList.map(([x0, y0, x1, y1]) => {
            const squares = [];
            for (let gy = 0; gy < grid; ++gy) {
                for (let gx = 0; gx < grid; ++gx) {
                    const sum = [0, 0, 0];
                    let n = 0;
                    const ya = Math.round(y0 + (y1 - y0) * gy / grid),
                          yb = Math.round(y0 + (y1 - y0) * (gy + 1) / grid);
                    const xa = Math.round(x0 + (x1 - x0) * gx / grid),
                          xb = Math.round(x0 + (x1 - x0) * (gx + 1) / grid);
                    for (let y = ya; y < yb; ++y) {
                        for (let x = xa; x < xb; ++x) {
                            const i = (y * image.width + x) * 4;
                            for (let c = 0; c < 3; ++c) sum[c] += all[i + c];
                            ++n;
                        }
                    }
                    squares.push(sum.map((s) => s / Math.max(1, n)));
                }
            }
            return squares;
        });
    }, [png.toString('base64'), boxes, GRID]);
    await context.close();
    return colours;
}

// The mean and the largest per-square difference of two regions' grids.
function difference(a, b) {
    const squares = a.map((sq, i) => sq.reduce((s, v, c) => s + Math.abs(v - b[i][c]), 0) / 3);
    return {mean: squares.reduce((s, v) => s + v, 0) / squares.length, worst: Math.max(...squares)};
}

test('the board in the browser looks as the desktop draws it', async (t) => {
    const web = await webPicture();
    mkdirSync(join(ROOT, 'docs/screenshots'), {recursive: true});
    writeFileSync(SHOT, web.png);
    const desktop = desktopPicture();

    const webColours = await regionColours(web.png, REGIONS.map((p) => web.corners[p]));
    const desktopColours = await regionColours(
        desktop.png,
        REGIONS.map((p) => desktop.toPixels(findNode(desktop.scene, `${CLASSIC}/${p}`).rect)));
    const alike = (d, glyphs) =>
        d.mean <= MEAN_TOLERANCE && (glyphs || d.worst <= SQUARE_TOLERANCE);
    REGIONS.forEach((path, i) => {
        const d = difference(webColours[i], desktopColours[i]);
        const line = `${path}: mean ${d.mean.toFixed(1)}, worst square ${d.worst.toFixed(1)}`;
        t.diagnostic(line);
        assert.ok(alike(d, GLYPHS.includes(path)), `${path} differs from the desktop's: ${line}`);
    });

    // The measure tells apart what a fault would mix up: an empty cell and one with a single
    // small ring, a small red ring and a stack of three, the tray's red piece and its yellow
    // and blue one.
    for (const [a, b] of [[2, 0], [0, 4], [9, 11]]) {
        const d = difference(webColours[a], desktopColours[b]);
        t.diagnostic(`${REGIONS[a]} against ${REGIONS[b]}: mean ${
            d.mean.toFixed(1)}, worst square ${d.worst.toFixed(1)}`);
        assert.ok(!alike(d, false), `${REGIONS[a]} and ${REGIONS[b]} pass for each other`);
    }
});
