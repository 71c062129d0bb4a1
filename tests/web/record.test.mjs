// ?record: a button under the game (never over it) downloads the session as a recording, and the
// headless runner replays it to the same preference file, byte for byte, and the same board.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {appendFileSync, mkdtempSync, readFileSync, rmSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {test} from 'node:test';

import {CLASSIC, dragPiece, findNode, NEAR_A_LINE, openGame, PHONE, ringsOf, ROOT, sceneOf, servedBrowser, storePrefs, textOf, waitForScene} from './support.mjs';

const RUNNER = process.env.CONCENTRIC_HEADLESS ??
    join(ROOT, 'build-release/apps/headless/concentric-headless');
const web = servedBrowser();

// The score and every cell's rings.
function boardOf(scene) {
    const board = {score: textOf(findNode(scene, `${CLASSIC}/TopObj/ScoreText`))};
    for (let i = 0; i < 9; ++i) {
        board[`cell ${i}`] = ringsOf(findNode(scene, `${CLASSIC}/Layout/ChessesObj${i}`));
    }
    return board;
}

test('?record downloads a recording that replays to the same preferences and board', async () => {
    const context = await web.browser.newContext({...PHONE, acceptDownloads: true});
    await storePrefs(context, NEAR_A_LINE);
    const page = await context.newPage();
    await openGame(page, `${web.server.url}?record&seed=5`);

    const button = page.locator('#record');
    assert.ok(await button.isVisible(), 'no record button');
    const buttonBox = await button.boundingBox();
    const gameBox = await page.locator('#game').boundingBox();
    assert.ok(
        buttonBox.y >= gameBox.y + gameBox.height,
        `the button ${JSON.stringify(buttonBox)} is over the game ${JSON.stringify(gameBox)}`);

    await dragPiece(page, 0, 2);
    const scored = await waitForScene(
        page, (s) => boardOf(s).score === '3' && s, (s) => `a score of 3 (${boardOf(s).score})`);
    // Hidden, the page pauses the game, which saves; shown again, it goes on.
    const stored = await page.evaluate(() => {
        dispatchEvent(new Event('pagehide'));
        dispatchEvent(new Event('pageshow'));
        return localStorage.getItem('concentric/prefs.json');
    });
    assert.match(stored, /"CurrentScore": \{\s*"int": 3/);

    const [download] = await Promise.all([page.waitForEvent('download'), button.click()]);
    const dir = mkdtempSync(join(tmpdir(), 'concentric-web-record-'));
    const file = join(dir, 'recording.txt');
    await download.saveAs(file);
    const recording = readFileSync(file, 'utf8');
    assert.match(recording, /^recording 1\n/);
    assert.match(recording, /\nend \d+\n$/);
    assert.match(recording, /\nframe [^\n]* down \d+ [\d.]+ [\d.]+/);
    await context.close();

    appendFileSync(file, 'dump scene scene.json\n');
    execFileSync(RUNNER, ['--data', 'data', 'recording.txt'], {cwd: dir, stdio: 'pipe'});
    assert.equal(readFileSync(join(dir, 'data/prefs.json'), 'utf8'), stored);
    const replayed = JSON.parse(readFileSync(join(dir, 'scene.json'), 'utf8'));
    assert.deepEqual(boardOf(replayed), boardOf(scored));
    rmSync(dir, {recursive: true, force: true});
});
