// The browser's storage as the game's data folder when it goes wrong: a corrupted stored
// preference file is set aside as the desktop sets a corrupted file aside (and its stored backup
// loaded in its place), and a page whose storage is refused still plays, in the tab's memory,
// with one log line saying so.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {CLASSIC, findNode, NEAR_A_LINE, openGame, PHONE, ringsOf, servedBrowser, waitForScene, watch} from './support.mjs';

const web = servedBrowser();

const stored = (page) => page.evaluate(() => {
    const out = {};
    for (let i = 0; i < localStorage.length; ++i) {
        const key = localStorage.key(i);
        if (key.startsWith('concentric/')) out[key] = localStorage.getItem(key);
    }
    return out;
});

test('a corrupted stored preference file is set aside and the game starts', async () => {
    const context = await web.browser.newContext(PHONE);
    await context.addInitScript(() => {
        if (sessionStorage.getItem('put')) return;
        sessionStorage.setItem('put', '1');
        localStorage.setItem('concentric/prefs.json', '{"ClassicMaxScore": {"int": 7');
    });
    const page = await context.newPage();
    const seen = watch(page);
    await openGame(page, web.server.url);
    assert.ok(
        seen.errors.some((e) => e.includes('prefs.json') && e.includes('ignored because')),
        `no log line about the corrupted file: ${JSON.stringify(seen.errors)}`);
    const keys = await stored(page);
    const aside = Object.keys(keys).filter((k) => k.startsWith('concentric/prefs.json.corrupt'));
    assert.equal(aside.length, 1, `the corrupted copy is not kept: ${Object.keys(keys)}`);
    assert.equal(keys[aside[0]], '{"ClassicMaxScore": {"int": 7');
    assert.notEqual(keys['concentric/prefs.json'], '{"ClassicMaxScore": {"int": 7');
    await context.close();
});

test('a corrupted stored file with a stored backup opens the backup\'s game', async () => {
    const context = await web.browser.newContext(PHONE);
    await context.addInitScript((backup) => {
        if (sessionStorage.getItem('put')) return;
        sessionStorage.setItem('put', '1');
        localStorage.setItem('concentric/prefs.json', '\u0000\u0001 not a preference file');
        localStorage.setItem('concentric/prefs.json.bak', backup);
    }, JSON.stringify(NEAR_A_LINE));
    const page = await context.newPage();
    const lines = [];
    page.on('console', (m) => lines.push(m.text()));
    await openGame(page, web.server.url);
    assert.ok(
        lines.some((e) => e.includes('loaded the backup') && e.includes('prefs.json.bak')),
        `no log line about loading the backup: ${JSON.stringify(lines)}`);
    // The backup's board once its rings are drawn: cell 0 holds a small ring only, cell 3 a
    // middle one only.
    const filled = (scene, cell) =>
        ringsOf(findNode(scene, `${CLASSIC}/Layout/ChessesObj${cell}`)).map((r) => r !== '');
    const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);
    await waitForScene(
        page,
        (s) => findNode(s, CLASSIC)?.activeInHierarchy && same(filled(s, 0), [true, false, false]) &&
            same(filled(s, 3), [false, true, false]),
        (s) => `the backup's board (cells 0 and 3 show ${JSON.stringify([filled(s, 0), filled(s, 3)])})`);
    const keys = await stored(page);
    assert.ok(
        Object.keys(keys).some((k) => k.startsWith('concentric/prefs.json.corrupt')),
        `the damaged copy is not kept: ${Object.keys(keys)}`);
    await context.close();
});

test('a page whose storage is refused plays in memory and says so once', async () => {
    const context = await web.browser.newContext(PHONE);
    await context.addInitScript(() => {
        Object.defineProperty(window, 'localStorage', {
            get() { throw new DOMException('refused', 'SecurityError'); },
        });
    });
    const page = await context.newPage();
    const seen = watch(page);
    await openGame(page, web.server.url);
    const lines = seen.errors.filter((e) => e.includes('Browser storage unusable'));
    assert.equal(lines.length, 1, `expected one storage line: ${JSON.stringify(seen.errors)}`);
    assert.ok(await page.evaluate(() => window.concentric.stats.frames > 0));
    await context.close();
});
