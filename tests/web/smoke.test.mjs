// The harness itself, on a page of its own: Chromium starts as a phone and a touch drag reaches
// the page as one finger's pointer events. When a game test's drag goes wrong, this tells the
// harness apart from the game.
import assert from 'node:assert/strict';
import {after, before, test} from 'node:test';

import {launch, PHONE, touchDrag} from './support.mjs';

let browser;
before(async () => {
    browser = await launch();
});
after(() => browser?.close());

const PAGE = `<!doctype html><meta name="viewport" content="width=device-width">
<div id="pad" style="position:fixed;inset:0;touch-action:none"></div>
<script>
  window.seen = [];
  const pad = document.getElementById('pad');
  for (const type of ['pointerdown', 'pointermove', 'pointerup', 'pointercancel']) {
    pad.addEventListener(type, (e) => {
      if (type === 'pointerdown') pad.setPointerCapture(e.pointerId);
      seen.push({type, kind: e.pointerType, x: Math.round(e.clientX), y: Math.round(e.clientY)});
    });
  }
</script>`;

test('a touch drag arrives as one finger pressed, moved and lifted', async () => {
    const context = await browser.newContext(PHONE);
    const page = await context.newPage();
    await page.setContent(PAGE);
    assert.deepEqual(
        await page.evaluate(() => [innerWidth, innerHeight, devicePixelRatio]), [412, 915, 2.625]);

    await touchDrag(page, {x: 100, y: 700}, {x: 300, y: 200}, {steps: 5});
    const seen = await page.evaluate(() => window.seen);
    assert.ok(seen.every((e) => e.kind === 'touch'), JSON.stringify(seen));
    assert.deepEqual(seen[0], {type: 'pointerdown', kind: 'touch', x: 100, y: 700});
    assert.deepEqual(seen.at(-1), {type: 'pointerup', kind: 'touch', x: 300, y: 200});
    const moves = seen.filter((e) => e.type === 'pointermove');
    assert.ok(moves.length >= 4, `${moves.length} moves`);
    assert.deepEqual(moves.at(-1), {type: 'pointermove', kind: 'touch', x: 300, y: 200});
    await context.close();
});
