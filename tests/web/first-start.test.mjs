// A first start on a phone, played with touches only: the consent screen, the menu, a fresh
// Classic game and a piece dragged onto the board.
import assert from 'node:assert/strict';
import {test} from 'node:test';

import {CLASSIC, dragPiece, findNode, openGame, PHONE, ringsOf, sceneOf, servedBrowser, shown, tap, waitForNode, waitForRingsIn, waitForScene} from './support.mjs';

const CONSENT = 'UIRoot/TopCanvas/GDPRUI';
const MENU = 'UIRoot/BottomCanvas/MenuUI';

const web = servedBrowser();

test(
    'the consent, then the menu, then a Classic game; a dragged piece lands in its cell',
    async () => {
        const context = await web.browser.newContext(PHONE);
        const page = await context.newPage();
        await openGame(page, web.server.url);

        await waitForNode(page, `${CONSENT}/Root/AcceptBtn`);
        await tap(page, `${CONSENT}/Root/AcceptBtn`);
        await waitForScene(page, (s) => !shown(findNode(s, CONSENT)), 'the consent to close');
        await waitForNode(page, MENU);
        await tap(page, `${MENU}/MiddleObj/StartGameBtn`);
        await waitForNode(page, `${CLASSIC}/BlockObj/Block0`);

        const board = await sceneOf(page);
        assert.ok(!shown(findNode(board, MENU)), 'the menu stays over the board');
        for (let cell = 0; cell < 9; ++cell) {
            assert.deepEqual(
                ringsOf(findNode(board, `${CLASSIC}/Layout/ChessesObj${cell}`)), ['', '', ''],
                `cell ${cell} of a fresh game`);
        }
        const piece = ringsOf(findNode(board, `${CLASSIC}/BlockObj/Block0`));
        assert.ok(piece.some(Boolean), 'the first tray piece has no ring');

        await dragPiece(page, 0, 4);
        const placed = await waitForRingsIn(page, 4);
        assert.deepEqual(placed, piece);
        await context.close();
    });
