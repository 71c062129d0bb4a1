// The module's in-memory files (platform/web/js/files.js) called as the module calls them, over a
// memory of their own: the linked assets, saves written, replaced and renamed, folder listings,
// and the console lines.
import assert from 'node:assert/strict';
import {readFileSync} from 'node:fs';
import {join} from 'node:path';
import {test} from 'node:test';

import {ROOT} from './support.mjs';

const SOURCE = readFileSync(join(ROOT, 'platform/web/js/files.js'), 'utf8');
const O_WRONLY = 1, O_CREAT = 64, O_EXCL = 128, O_TRUNC = 512, O_APPEND = 1024;
const O_DIRECTORY = 65536;
const encoder = new TextEncoder(), decoder = new TextDecoder();

// The library over a fresh memory holding `assets` ({path: text}) as the linked table.
function load(assets = {}) {
    const buffer = new ArrayBuffer(1 << 20);
    const mem = {
        HEAP8: new Int8Array(buffer),
        HEAP16: new Int16Array(buffer),
        HEAP32: new Int32Array(buffer),
        HEAPU8: new Uint8Array(buffer),
        HEAPU32: new Uint32Array(buffer),
    };
    let top = 1024;
    const bytes = (data) => {
        const at = top;
        mem.HEAPU8.set(data, at);
        top = (top + data.length + 8) & ~3;
        return at;
    };
    const text = (s) => bytes([...encoder.encode(s), 0]);
    const rows = Object.entries(assets).map(([path, body]) => {
        const data = encoder.encode(body);
        return [text(path), data.length, bytes(data)];
    });
    const table = bytes(new Uint8Array(rows.length * 12 + 4));
    rows.forEach((row, i) => mem.HEAPU32.set(row, (table >> 2) + i * 3));
    const lines = [];
    const cString = (p, max) => {
        let end = p;
        while (mem.HEAPU8[end] && !(end - p >= max)) end++;
        return decoder.decode(mem.HEAPU8.slice(p, end));
    };
    const lib = new Function(
        'mem', 'Module', 'out', 'err', 'UTF8ToString', 'UTF8ArrayToString', 'stringToUTF8', `
        var HEAP8 = mem.HEAP8, HEAP16 = mem.HEAP16, HEAP32 = mem.HEAP32, HEAPU8 = mem.HEAPU8,
            HEAPU32 = mem.HEAPU32, lib = {}, LibraryManager = {library: lib};
        function mergeInto(into, more) { Object.assign(into, more); }
        ${SOURCE}
        var files = lib.$files, ___syscall_stat64 = lib.__syscall_stat64;
        eval(lib.$files__postset);
        return lib;`)(
        mem, {___emscripten_embedded_file_data: table}, (s) => lines.push(['out', s]),
        (s) => lines.push(['err', s]), cString,
        (heap, at) => decoder.decode(
            heap.subarray(at, heap.indexOf(0, at) < 0 ? heap.length : heap.indexOf(0, at))),
        (s, at, max) => mem.HEAPU8.set([...encoder.encode(s).slice(0, max - 1), 0], at));

    const scratch = top, path = scratch + 4096;
    const str = (s) => {
        mem.HEAPU8.set([...encoder.encode(s), 0], path);
        return path;
    };
    // iovec at scratch, its data at scratch + 64, the count at scratch + 16.
    const io = (fn, fd, data) => {
        mem.HEAPU8.set(data, scratch + 64);
        mem.HEAP32.set([scratch + 64, data.length], scratch >> 2);
        const code = fn(fd, scratch, 1, scratch + 16);
        return code || mem.HEAP32[(scratch + 16) >> 2];
    };
    const fs = {
        lines,
        open: (p, flags = 0) => lib.__syscall_open(str(p), flags, 0),
        close: (fd) => lib.fd_close(fd),
        write: (fd, s) => io(lib.fd_write, fd, encoder.encode(s)),
        read: (fd, n = 256) => decoder.decode(
            mem.HEAPU8.slice(scratch + 64, scratch + 64 + io(lib.fd_read, fd, new Uint8Array(n)))),
        size: (p) => {
            const code = lib.__syscall_stat64(str(p), scratch + 512);
            return code < 0 ? code : mem.HEAP32[(scratch + 512 + 40) >> 2];
        },
        isDir: (p) => lib.__syscall_stat64(str(p), scratch + 512) === 0 &&
            (mem.HEAP32[(scratch + 512 + 12) >> 2] & 0xf000) === 0x4000,
        mkdir: (p) => lib.__syscall_mkdir(str(p), 0o777),
        unlink: (p) => lib.__syscall_unlink(str(p)),
        rmdir: (p) => lib.__syscall_rmdir(str(p)),
        rename: (a, b) => {
            const from = scratch + 1024;
            mem.HEAPU8.set([...encoder.encode(a), 0], from);
            return lib.__syscall_rename(from, str(b));
        },
        // Every name in a folder, through reads of two entries at a time.
        list: (p) => {
            const fd = lib.__syscall_open(str(p), O_DIRECTORY, 0);
            if (fd < 0) return fd;
            const names = [];
            for (let n; (n = lib.__syscall_getdents64(fd, scratch + 2048, 2 * 280)) > 0;) {
                for (let at = scratch + 2048; at < scratch + 2048 + n; at += 280) {
                    names.push(cString(at + 19) + (mem.HEAP8[at + 18] === 4 ? '/' : ''));
                }
            }
            lib.fd_close(fd);
            return names;
        },
        slurp: (p) => {
            const fd = fs.open(p);
            if (fd < 0) return fd;
            let all = '';
            for (let part; (part = fs.read(fd, 3));) all += part;
            fs.close(fd);
            return all;
        },
    };
    return fs;
}

test('the linked assets are files in their folders, listed in the order linked', () => {
    const fs = load({
        '/assets/Image/b.json': '{"b":1}',
        '/assets/Image/a.json': '{}',
        '/assets/Sound/s.json': '[]',
    });
    assert.equal(fs.slurp('/assets/Image/b.json'), '{"b":1}');
    assert.equal(fs.slurp('/assets/Image/../Sound/./s.json'), '[]');
    assert.equal(fs.size('/assets/Image/b.json'), 7);
    assert.ok(fs.isDir('/assets/Image') && !fs.isDir('/assets/Image/a.json'));
    assert.deepEqual(fs.list('/assets'), ['./', '../', 'Image/', 'Sound/']);
    assert.deepEqual(fs.list('/assets/Image'), ['./', '../', 'b.json', 'a.json']);
    assert.equal(fs.list('/assets/Image/a.json'), -54);
    assert.equal(fs.slurp('/assets/Image/c.json'), -44);
});

test('a save is made, replaced through a rename, appended to and removed', () => {
    const fs = load();
    assert.equal(fs.open('/data/prefs.json', O_WRONLY | O_CREAT), -44, 'no folder yet');
    assert.equal(fs.mkdir('/data'), 0);
    assert.equal(fs.mkdir('/data'), -20);
    let fd = fs.open('/data/prefs.json', O_WRONLY | O_CREAT | O_TRUNC);
    assert.equal(fs.write(fd, 'a long first text'), 17);
    fs.close(fd);
    assert.equal(fs.open('/data/prefs.json', O_WRONLY | O_CREAT | O_EXCL), -20);

    fd = fs.open('/data/prefs.json.tmp', O_WRONLY | O_CREAT | O_TRUNC);
    fs.write(fd, 'short');
    fs.close(fd);
    assert.equal(fs.rename('/data/prefs.json.tmp', '/data/prefs.json'), 0);
    assert.equal(fs.slurp('/data/prefs.json'), 'short');
    assert.equal(fs.slurp('/data/prefs.json.tmp'), -44);

    fd = fs.open('/data/prefs.json', O_WRONLY | O_TRUNC);
    fs.write(fd, 'ab');
    fs.close(fd);
    fd = fs.open('/data/prefs.json', O_WRONLY | O_APPEND);
    fs.write(fd, 'cd');
    fs.close(fd);
    assert.equal(fs.slurp('/data/prefs.json'), 'abcd');
    assert.equal(fs.open('/data', O_WRONLY), -31);

    assert.equal(fs.rmdir('/data'), -55);
    assert.equal(fs.unlink('/data'), -31);
    assert.equal(fs.unlink('/data/prefs.json'), 0);
    assert.equal(fs.unlink('/data/prefs.json'), -44);
    assert.equal(fs.rmdir('/data'), 0);
    assert.deepEqual(fs.list('/'), ['./', '../']);
});

test('a folder renamed takes what it holds along', () => {
    const fs = load({'/old/inner/file.txt': 'kept'});
    assert.equal(fs.rename('/old', '/old/inner/deeper'), -28);
    assert.equal(fs.rename('/old', '/missing/new'), -44);
    assert.equal(fs.rename('/old', '/new'), 0);
    assert.equal(fs.slurp('/new/inner/file.txt'), 'kept');
    assert.equal(fs.list('/old'), -44);
    assert.deepEqual(fs.list('/'), ['./', '../', 'new/']);
});

test('what the module prints reaches the console a line at a time', () => {
    const fs = load();
    fs.write(1, 'first li');
    fs.write(1, 'ne\nsecond ');
    fs.write(2, 'a warning\n');
    fs.write(1, '中文\n');
    assert.deepEqual(
        fs.lines, [['out', 'first line'], ['err', 'a warning'], ['out', 'second 中文']]);
});
