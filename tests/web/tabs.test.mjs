// Two tabs of the page share one storage, and one plays at a time: the second says the game is
// open elsewhere, in the game's language and in view at a phone's and a laptop's window, and
// "continue here" takes the game over from the last save of the tab that had it, both ways.
// With CONCENTRIC_WEB_SHOTS=DIR the notice's pictures are kept there (docs/screenshots).
import assert from 'node:assert/strict';
import {join} from 'node:path';
import {test} from 'node:test';

import {CLASSIC, dragPiece, findNode, frames, gameOf, NEAR_A_LINE, openGame, PHONE, ringsOf, sceneOf, score, servedBrowser, waitForNode, waitForScene, within} from './support.mjs';

const web = servedBrowser();

// The stored game, put once per context: a second tab finds what the first saved.
async function storeOnce(context, prefs) {
    await context.addInitScript((text) => {
        if (localStorage.getItem('concentric/prefs.json') === null)
            localStorage.setItem('concentric/prefs.json', text);
    }, JSON.stringify(prefs, null, 2));
}

const framesRun = (page) => page.evaluate(() => window.concentric?.stats.frames ?? 0);

// Whether the page's game still runs frames, over a quarter of a second: in front, as a page
// behind gets no display frames.
async function plays(page) {
    await page.bringToFront();
    const before = await framesRun(page);
    await page.waitForTimeout(250);
    return (await framesRun(page)) > before;
}

// The notice once it shows: its text, and its text's and button's boxes in CSS pixels.
async function notice(page) {
    await within(
        page.waitForSelector('#elsewhere:not([hidden])', {state: 'visible'}), 'the notice');
    return page.evaluate(() => {
        const box = (e) => {
            const r = e.getBoundingClientRect();
            return [r.left, r.top, r.right, r.bottom];
        };
        const p = document.querySelector('#elsewhere p');
        const button = document.querySelector('#elsewhere button');
        return {text: p.textContent, button: button.textContent, boxes: [box(p), box(button)]};
    });
}

// "Continue here", then the game's first frame in the reloaded tab.
async function continueHere(page) {
    await page.bringToFront();
    await page.tap('#elsewhere button');
    await within(
        page.waitForFunction(() => window.concentric?.stats.frames > 0, null, {timeout: 0}),
        'the game in the tab that took it');
}

const boardShown = (page) => waitForNode(page, `${CLASSIC}/BlockObj`);

test('a second tab shows the notice; "continue here" takes the last save, both ways', async () => {
    const context = await web.browser.newContext(PHONE);
    await storeOnce(context, NEAR_A_LINE);
    const first = await context.newPage();
    await openGame(first, web.server.url);
    await boardShown(first);
    await dragPiece(first, 0, 2);
    await waitForScene(first, (s) => score(s) === '3', 'a score of 3 in the first tab');

    const second = await context.newPage();
    await second.goto(web.server.url);
    const told = await notice(second);
    assert.equal(told.text, 'The game is open in another tab or window.');
    assert.equal(told.button, 'Continue here');
    assert.equal(await framesRun(second), 0, 'the second tab plays too');
    assert.ok(await plays(first), 'the first tab stopped when the second opened');

    // The first tab's game as it stands, unsaved until the second asks for it.
    const handed = gameOf(await sceneOf(first));
    await continueHere(second);
    await boardShown(second);
    assert.deepEqual(gameOf(await sceneOf(second)), handed);
    await notice(first);
    assert.ok(!(await plays(first)), 'the first tab plays on after handing the game over');

    // A piece put down in the second tab goes back with the game to the first. The tab is
    // brought to the front first: a tab behind gets hardly any display frames.
    await second.bringToFront();
    const before = gameOf(await sceneOf(second));
    const empty = [...Array(9).keys()].find((i) => before[`cell ${i}`].every((r) => r === ''));
    await dragPiece(second, 1, empty);
    await waitForScene(
        second, (s) => ringsOf(findNode(s, `${CLASSIC}/Layout/ChessesObj${empty}`)).some(Boolean),
        `the piece in cell ${empty}`);
    await frames(second, 30);
    const back = gameOf(await sceneOf(second));
    await continueHere(first);
    await boardShown(first);
    assert.deepEqual(gameOf(await sceneOf(first)), back);
    await notice(second);
    assert.ok(!(await plays(second)), 'the second tab plays on after handing the game back');
    await context.close();
});

test('two tabs opened at once: one plays, the other shows the notice', async () => {
    const context = await web.browser.newContext(PHONE);
    await storeOnce(context, NEAR_A_LINE);
    const pages = await Promise.all([context.newPage(), context.newPage()]);
    await Promise.all(pages.map((page) => page.goto(web.server.url)));
    await pages[0].waitForTimeout(1500);
    const told = await Promise.all(
        pages.map((page) => page.evaluate(() => !document.getElementById('elsewhere').hidden)));
    assert.deepEqual([...told].sort(), [false, true], 'not exactly one tab shows the notice');
    const player = pages[told.indexOf(false)];
    assert.ok(await plays(player), 'the tab without the notice does not play');
    await context.close();
});

for (const [language, locale, text, button] of [
         ['english', 'en-US', 'The game is open in another tab or window.', 'Continue here'],
         ['chinese', 'zh-CN', '游戏已在另一个标签页或窗口中打开。', '在这里继续'],
]) {
    for (const viewport of [{width: 412, height: 915}, {width: 1366, height: 768}]) {
        const size = `${viewport.width}x${viewport.height}`;
        test(
            `the notice in ${language} at ${size}: the game's language, whole in view`,
            async () => {
                const context = await web.browser.newContext({viewport, locale});
                await storeOnce(context, NEAR_A_LINE);
                const first = await context.newPage();
                await openGame(first, web.server.url);
                const second = await context.newPage();
                await second.goto(web.server.url);
                const told = await notice(second);
                assert.equal(told.text, text);
                assert.equal(told.button, button);
                for (const [x0, y0, x1, y1] of told.boxes) {
                    assert.ok(
                        x0 >= 0 && y0 >= 0 && x1 <= viewport.width && y1 <= viewport.height,
                        `out of view: ${[x0, y0, x1, y1]}`);
                }
                const [p, b] = told.boxes;
                assert.ok(p[3] <= b[1], `the text runs into the button: ${p} over ${b}`);
                if (process.env.CONCENTRIC_WEB_SHOTS) {
                    await second.screenshot({
                        path: join(process.env.CONCENTRIC_WEB_SHOTS, `tabs-${language}-${size}.png`)
                    });
                }
                await context.close();
            });
    }
}
