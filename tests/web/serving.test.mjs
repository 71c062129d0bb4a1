// The page as served: it starts cleanly, asks nothing of another origin, and its files carry
// the types and the policy a browser needs to trust them.
import assert from 'node:assert/strict';
import {readdirSync} from 'node:fs';
import {extname} from 'node:path';
import {test} from 'node:test';

import {DIST, offlineReady, openGame, PHONE, servedBrowser, watch} from './support.mjs';

const web = servedBrowser();

test('the page starts with a clean console and asks nothing of another origin', async () => {
    const context = await web.browser.newContext(PHONE);
    const page = await context.newPage();
    const seen = watch(page);
    await openGame(page, web.server.url);
    // Let the first screens, the worker's install and any late request happen.
    await offlineReady(page);
    await page.waitForTimeout(1500);

    assert.deepEqual(seen.errors, []);
    const local = (url) =>
        url.startsWith('data:') || url.startsWith('blob:') || new URL(url).origin === web.server.origin;
    assert.deepEqual(seen.requests.filter((url) => !local(url)), []);
    // The record is of real traffic: the module itself is among it.
    assert.ok(
        seen.requests.some((url) => url.endsWith('/concentric.wasm')), seen.requests.join('\n'));
    await context.close();
});

test('every file of the build is served with its type, and text with its charset', async () => {
    const script = /^(text|application)\/javascript; ?charset=utf-8$/i;
    const types = {
        '.html': /^text\/html; ?charset=utf-8$/i,
        '.js': script,
        '.mjs': script,
        '.css': /^text\/css; ?charset=utf-8$/i,
        '.wasm': /^application\/wasm$/,
        '.webmanifest': /^application\/manifest\+json(; ?charset=utf-8)?$/i,
        '.png': /^image\/png$/,
    };
    const files = readdirSync(DIST);
    assert.ok(files.includes('concentric.wasm') && files.includes('index.html'), files.join(' '));
    for (const file of ['', ...files]) {
        const type = file ? types[extname(file)] : types['.html'];
        assert.ok(type, `no type is expected for ${file}`);
        const res = await fetch(web.server.url + file);
        assert.equal(res.status, 200, file);
        assert.match(res.headers.get('content-type') ?? '', type, file || 'the folder');
    }
    assert.equal((await fetch(`${web.server.url}no-such-file.js`)).status, 404);
});

test('the policy lets in only what comes from the page\'s own origin', async () => {
    const res = await fetch(web.server.url);
    const header = res.headers.get('content-security-policy');
    assert.ok(header, 'no Content-Security-Policy header on the page');
    const policy = new Map(header.split(';')
                               .map((d) => d.trim().split(/\s+/))
                               .filter((d) => d[0])
                               .map(([name, ...sources]) => [name.toLowerCase(), sources]));

    assert.deepEqual(policy.get('default-src'), ['\'self\'']);
    assert.deepEqual(policy.get('object-src'), ['\'none\'']);
    const scripts = policy.get('script-src') ?? policy.get('default-src');
    assert.ok(scripts.includes('\'self\''), header);
    for (const loose of ['\'unsafe-inline\'', '\'unsafe-eval\'', '\'strict-dynamic\'']) {
        assert.ok(!scripts.includes(loose), `script-src has ${loose}`);
    }
    // No directive names a host or a scheme of the network: the keywords, hashes and the page's
    // own data: and blob: images are all a source may be.
    for (const [name, sources] of policy) {
        for (const s of sources) {
            assert.ok(
                /^'[a-z0-9+/=-]+'$/i.test(s) || s === 'data:' || s === 'blob:',
                `${name} lets in ${s}`);
        }
    }
});
