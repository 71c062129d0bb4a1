// A Classic game kept in the browser's storage: it opens on the board, a piece dragged by touch
// completes a line and scores, the reloaded tab shows the same game, and a drag the browser
// takes over leaves it as it was. The start-up time and the frame cost while the line's effects
// play are printed for docs/performance.md.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {CLASSIC, dragPiece, figure, findNode, gameOf, NEAR_A_LINE, openGame, PHONE, reloadGame, ringsOf, sceneOf, score, servedBrowser, storePrefs, waitForNode, waitForScene} from './support.mjs';

const web = servedBrowser();

// The milliseconds from the navigation's start to the first drawn frame; the stored game's
// board is the first screen, which the caller checks.
async function firstFrameMs(page) {
    await page.waitForFunction(() => window.concentric.stats.firstDrawnMs !== null);
    return page.evaluate(() => window.concentric.stats.firstDrawnMs);
}

function summary(costs) {
    const sorted = [...costs].sort((a, b) => a - b);
    const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
    return `median ${at(0.5).toFixed(2)} ms, 95th percentile ${at(0.95).toFixed(2)} ms, ` +
        `max ${sorted.at(-1).toFixed(2)} ms over ${sorted.length} frames`;
}

// The costs of the frames the game runs in the next `ms` milliseconds.
async function frameCostsFor(page, ms) {
    const start = await page.evaluate(() => window.concentric.stats.frames);
    await page.waitForTimeout(ms);
    return page.evaluate((from) => {
        const {frames, frameCosts} = window.concentric.stats;
        return frameCosts.slice(Math.max(0, frameCosts.length - (frames - from)));
    }, start);
}

test(
    'a stored game opens on its board, scores a line dropped by touch and survives a reload',
    async (t) => {
        const context = await web.browser.newContext(PHONE);
        await storePrefs(context, NEAR_A_LINE);
        const page = await context.newPage();
        await openGame(page, web.server.url);
        const opened = await sceneOf(page);
        assert.ok(
            findNode(opened, CLASSIC)?.activeInHierarchy,
            'the stored game did not open on its board');
        figure(
            t,
            `web: navigation start to the first Classic board frame (cold, nothing cached): ` +
                `${(await firstFrameMs(page)).toFixed(0)} ms`);
        await waitForNode(page, `${CLASSIC}/BlockObj/Block0`);
        assert.equal(score(await sceneOf(page)), '0');

        const idle = await frameCostsFor(page, 1000);
        await dragPiece(page, 0, 2);
        const during = await frameCostsFor(page, 1500);
        // The score counts up to what the line is worth.
        const scored = await waitForScene(
            page, (s) => score(s) === '3' && s, (s) => `a score of 3 (it shows ${score(s)})`);
        for (const cell of [0, 1, 2]) {
            assert.deepEqual(
                ringsOf(findNode(scored, `${CLASSIC}/Layout/ChessesObj${cell}`)), ['', '', ''],
                `cell ${cell} of the completed row`);
        }
        figure(
            t, `web: frame cost (game frame + canvas drawing) idle on the board: ${summary(idle)}`);
        figure(t, `web: frame cost while a line's effects play: ${summary(during)}`);

        const before = gameOf(await sceneOf(page));
        await reloadGame(page);
        figure(
            t,
            `web: navigation start to the first Classic board frame (reload): ` +
                `${(await firstFrameMs(page)).toFixed(0)} ms`);
        await waitForNode(page, `${CLASSIC}/Layout`);
        assert.deepEqual(gameOf(await sceneOf(page)), before);
        await context.close();
    });

test(
    'a drag the browser takes over sends the piece back to its slot and changes nothing',
    async () => {
        const context = await web.browser.newContext(PHONE);
        await storePrefs(context, NEAR_A_LINE);
        const page = await context.newPage();
        await openGame(page, web.server.url);
        const piece = `${CLASSIC}/BlockObj/Block0`;
        const before = await waitForNode(page, piece);
        const game = gameOf(await sceneOf(page));

        // The finger goes to where a release would complete the row; the piece follows it.
        let held;
        await dragPiece(page, 0, 2, {
            cancel: true,
            beforeEnd: async () => {
                held = findNode(await sceneOf(page), piece);
            },
        });
        assert.ok(held.rect[1] > before.rect[3], `the piece did not follow: ${held.rect}`);

        await waitForScene(page, (s) => {
            const r = findNode(s, piece)?.rect;
            return r && r.every((v, i) => Math.abs(v - before.rect[i]) < 1);
        }, 'the piece back in its slot');
        await page.waitForTimeout(500);
        assert.deepEqual(gameOf(await sceneOf(page)), game);
        await context.close();
    });
