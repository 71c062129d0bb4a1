// Windows wider than 9:16: a desktop browser tab played with the mouse, and a phone turned on
// its side played by touch. The whole game is in view, the backdrop fills the page, and a piece
// dragged onto a cell lands there.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {CLASSIC, centreOf, dragPiece, findNode, openGame, PHONE, ringsOf, sceneOf, servedBrowser, shown, storePrefs, tap, toClient, waitForNode, waitForRingsIn} from './support.mjs';

const web = servedBrowser();

const TAB = {viewport: {width: 1280, height: 720}};
const PHONE_ON_ITS_SIDE = {...PHONE, viewport: {width: 915, height: 412}};

// The canvas units the page shows: the root node covers the whole window.
function visible(scene) {
    const [x0, y0, x1, y1] = findNode(scene, 'UIRoot').rect;
    return {x0, y0, x1, y1};
}

function inside([x0, y0, x1, y1], view) {
    const slack = 0.01;
    return x0 >= view.x0 - slack && y0 >= view.y0 - slack && x1 <= view.x1 + slack &&
        y1 <= view.y1 + slack;
}

// Every shown node below `node`, with its path.
function shownBelow(node, path, out = []) {
    if (!shown(node)) return out;
    out.push({path, rect: node.rect});
    for (const child of node.children ?? []) shownBelow(child, `${path}/${child.name}`, out);
    return out;
}

async function dragWithMouse(page, piece, cell) {
    const scene = await sceneOf(page);
    const from = centreOf(findNode(scene, `${CLASSIC}/BlockObj/Block${piece}`));
    const target = centreOf(findNode(scene, `${CLASSIC}/Layout/ChessesObj${cell}`));
    const a = await toClient(page, from.x, from.y);
    const b = await toClient(page, target.x, target.y - 120);
    await page.mouse.move(a.x, a.y);
    await page.mouse.down();
    await page.waitForTimeout(150);
    await page.mouse.move(b.x, b.y, {steps: 8});
    await page.waitForTimeout(100);
    await page.mouse.up();
}

for (const [name, device, drag] of [
         ['a desktop tab, with the mouse', TAB, dragWithMouse],
         ['a phone on its side, by touch', PHONE_ON_ITS_SIDE, dragPiece],
     ]) {
    test(`${name}: the whole board in view and a piece lands where it is dropped`, async () => {
        const context = await web.browser.newContext(device);
        await storePrefs(context, {_isOpenGDPR: {int: 1}});
        const page = await context.newPage();
        await openGame(page, web.server.url);
        const menu = 'UIRoot/BottomCanvas/MenuUI';
        await waitForNode(page, `${menu}/MiddleObj/StartGameBtn`);
        if (device === TAB) {
            const start = centreOf(findNode(await sceneOf(page), `${menu}/MiddleObj/StartGameBtn`));
            const p = await toClient(page, start.x, start.y);
            await page.mouse.click(p.x, p.y);
        } else {
            await tap(page, `${menu}/MiddleObj/StartGameBtn`);
        }
        await waitForNode(page, `${CLASSIC}/BlockObj/Block0`);
        await page.waitForTimeout(800);  // the board's opening animation

        const scene = await sceneOf(page);
        const view = visible(scene);
        assert.ok(view.x1 - view.x0 > 576, `a wide window shows more than the column: ${view}`);
        assert.ok(Math.abs(view.y1 - view.y0 - 1024) < 0.5, 'the height is the canvas\'s');
        for (const part of ['TopObj', 'Layout', 'BlockObj']) {
            for (const {path, rect} of shownBelow(findNode(scene, `${CLASSIC}/${part}`), part)) {
                assert.ok(inside(rect, view), `${path} ${rect} is out of view`);
            }
        }
        const backdrop = findNode(scene, `${CLASSIC}/BG1`).rect;
        assert.ok(backdrop[0] <= view.x0 && backdrop[2] >= view.x1, 'the backdrop leaves a band');

        const piece = ringsOf(findNode(scene, `${CLASSIC}/BlockObj/Block0`));
        await drag(page, 0, 4);
        const placed = await waitForRingsIn(page, 4);
        assert.deepEqual(placed, piece);
        await context.close();
    });
}
