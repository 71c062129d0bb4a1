// The menu's rate button in a browser, which has no program for an app store's market: links:
// the player is told so in their language, and no tab opens.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {findNode, openGame, PHONE, sceneOf, servedBrowser, shown, tap, textOf, waitForScene} from './support.mjs';

const CONSENT = 'UIRoot/TopCanvas/GDPRUI';
const MENU = 'UIRoot/BottomCanvas/MenuUI';
const HINTS = 'UIRoot/TopCanvas/HintUI/BG/Content';

const web = servedBrowser();

// The menu's buttons slide in as it opens, maybe still under a consent answered at once: waits
// until the node at `path` is where it was a moment before.
async function stopped(page, path) {
    let last = null;
    await waitForScene(page, (s) => {
        const rect = JSON.stringify(findNode(s, path)?.rect ?? null);
        const same = rect === last;
        last = rect;
        return same;
    }, `${path} to come to rest`);
}

// The texts of the hints on screen, top to bottom.
function hintsOf(scene) {
    return (findNode(scene, HINTS)?.children ?? [])
        .filter(shown)
        .map((item) => textOf(item.children?.find((c) => c.name === 'info')));
}

const CASES = [
    ['en-US', 'No app here can open the store'],
    ['zh-CN', '这里没有能打开应用商店的应用'],
];

for (const [locale, hint] of CASES) {
    test(`the rate button tells the player (${locale}) that nothing opens the store`, async () => {
        const context = await web.browser.newContext({...PHONE, locale});
        const page = await context.newPage();
        await openGame(page, web.server.url);
        await tap(page, `${CONSENT}/Root/AcceptBtn`);
        await waitForScene(page, (s) => !shown(findNode(s, CONSENT)), 'the consent to close');

        await stopped(page, `${MENU}/ControlObj/StarBtn`);
        await tap(page, `${MENU}/ControlObj/StarBtn`);
        const hints = await waitForScene(
            page, (s) => hintsOf(s).length > 0 && hintsOf(s), 'a hint after the rate button');
        assert.deepEqual(hints, [hint]);
        assert.equal(context.pages().length, 1, 'a tab opened for the store link');
        assert.ok(shown(findNode(await sceneOf(page), MENU)), 'the menu went away');
        await context.close();
    });
}
