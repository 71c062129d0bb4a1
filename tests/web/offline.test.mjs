// Once loaded, the page's service worker keeps its files: the game starts again with the
// network cut.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {offlineReady, openGame, PHONE, reloadGame, servedBrowser, waitForNode} from './support.mjs';

const web = servedBrowser();

test('after the first load, a reload with the network cut still starts the game', async () => {
    const context = await web.browser.newContext(PHONE);
    const page = await context.newPage();
    await openGame(page, web.server.url);
    await offlineReady(page);
    // Named after what it holds, so that the next build's worker keeps a copy of its own.
    const kept = await page.evaluate(() => caches.keys());
    assert.ok(kept.length === 1 && /^concentric-[0-9a-f]{12}$/.test(kept[0]), kept.join(' '));
    // Every script, style sheet and module the page loaded is kept: the first visit's
    // HTTP cache is no offline copy.
    const notKept = await page.evaluate(async (name) => {
        const cache = await caches.open(name);
        const loaded = performance.getEntriesByType('resource').map((e) => e.name)
            .filter((url) => /\.(js|css|wasm)$/.test(new URL(url).pathname));
        const missing = [];
        for (const url of loaded) {
            if (!(await cache.match(url, {ignoreSearch: true}))) missing.push(url);
        }
        return loaded.length > 0 ? missing : ['nothing loaded'];
    }, kept[0]);
    assert.deepEqual(notKept, []);

    await context.setOffline(true);
    // The network is really gone: what the worker does not keep cannot be had.
    assert.equal(
        await page.evaluate(
            () => fetch(`not-kept-${Date.now()}.txt`).then(() => 'fetched', () => 'failed')),
        'failed');
    await reloadGame(page);
    await waitForNode(page, 'UIRoot/BottomCanvas/MenuUI');
    assert.equal(await page.evaluate(() => document.body.classList.contains('failed')), false);
    await context.close();
});
