// The browser's storage as the game's data folder when it goes wrong: a corrupted stored
// preference file is set aside as the desktop sets a corrupted file aside (and its stored backup
// loaded in its place), a page whose storage is refused still plays, in the tab's memory, with
// one log line saying so, and so does one whose storage is full, leaving the stored save and its
// backup as they were until there is room again.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {CLASSIC, dragPiece, findNode, NEAR_A_LINE, openGame, PHONE, ringsOf, servedBrowser, textOf, waitForNode, waitForScene, watch} from './support.mjs';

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

test('a full storage: one line, the game goes on, the stored save and backup stay', async () => {
    const context = await web.browser.newContext(PHONE);
    // The backup an older game with one more best score, so that it is no shorter than the
    // save: the storage, full, would still take the save in its place.
    const save = JSON.stringify(NEAR_A_LINE, null, 2);
    const backup = JSON.stringify({...NEAR_A_LINE, DoubleMaxScore: {int: 12345}}, null, 2);
    await context.addInitScript(([main, bak]) => {
        if (sessionStorage.getItem('put')) return;
        sessionStorage.setItem('put', '1');
        localStorage.setItem('concentric/prefs.json', main);
        localStorage.setItem('concentric/prefs.json.bak', bak);
    }, [save, backup]);
    const page = await context.newPage();
    const lines = [];
    page.on('console', (m) => lines.push(m.text()));
    await openGame(page, web.server.url);
    await waitForNode(page, `${CLASSIC}/BlockObj/Block0`);

    // Junk until not one more character fits.
    const junk = await page.evaluate(() => {
        let n = 0;
        for (let size = 1 << 20; size >= 1; size >>= 1) {
            for (;;) {
                try {
                    localStorage.setItem(`junk${n}`, 'x'.repeat(size));
                    ++n;
                } catch {
                    break;
                }
            }
        }
        return n;
    });
    assert.ok(junk > 0);

    const score = (s) => textOf(findNode(s, `${CLASSIC}/TopObj/ScoreText`));
    await dragPiece(page, 0, 2);
    await waitForScene(page, (s) => score(s) === '3', 'a score of 3');
    // Hidden and shown again, twice: the game saves each time it is hidden.
    const hideAndShow = async () => {
        await page.evaluate(() => {
            dispatchEvent(new Event('pagehide'));
            dispatchEvent(new Event('pageshow'));
        });
        await page.waitForTimeout(500);  // the game plays again once no other tab answers
    };
    await hideAndShow();
    await hideAndShow();
    const full = lines.filter((l) => l.includes('Browser storage full'));
    assert.equal(full.length, 1, `expected one line: ${JSON.stringify(lines)}`);
    assert.ok(full[0].startsWith('[E]') && full[0].includes('prefs.json'), full[0]);
    const kept = await stored(page);
    assert.equal(kept['concentric/prefs.json'], save, 'the stored save changed');
    assert.equal(kept['concentric/prefs.json.bak'], backup, 'the stored backup changed');

    // The game went on in the tab's memory.
    const framesBefore = await page.evaluate(() => window.concentric.stats.frames);
    await page.waitForTimeout(300);
    assert.ok(await page.evaluate((n) => window.concentric.stats.frames > n, framesBefore));
    assert.equal(score(await page.evaluate(() => window.concentric.sceneDump())), '3');

    // Room again: the next save keeps the game.
    await page.evaluate((n) => {
        for (let i = 0; i < n; ++i) localStorage.removeItem(`junk${i}`);
    }, junk);
    await hideAndShow();
    const after = await stored(page);
    assert.notEqual(after['concentric/prefs.json'], save, 'the save after the room was made');
    assert.equal(JSON.parse(after['concentric/prefs.json']).CurrentScore.int, 3);
    assert.ok(lines.some((l) => l.includes('Browser storage keeps the game again')));
    await context.close();
});
