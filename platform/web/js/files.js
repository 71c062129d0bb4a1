// The module's files, kept in memory: the assets linked into the module, and the data folder the
// page fills from its storage. Only the calls the game's file code makes; errors as negative codes.
// The numbers are the module's C library's: errors 8 EBADF, 20 EEXIST, 28 EINVAL, 31 EISDIR,
// 44 ENOENT, 54 ENOTDIR, 55 ENOTEMPTY, 59 ENOTTY, 70 ESPIPE; open flags 1 write, 2 read-write,
// 64 create, 128 exclusive, 512 truncate, 1024 append, 65536 directory; 4096 AT_EMPTY_PATH.
mergeInto(LibraryManager.library, {
    $files__postset: 'files.init();',
    $files: {
        // path -> {dir: true} or {bytes: Uint8Array, size}; a folder's entries in the order made.
        nodes: null,
        open: [],   // fd -> {node, pos, flags, path, names}
        lines: {},  // the text of the stdout / stderr line written so far
        init: function() {
            files.nodes = new Map([['/', {dir: true, id: 1}]]);
            files.lastId = 1;
            files.assetsRead = false;
        },
        // The assets: the table of (name, size, bytes) linked in, read at the first file call.
        assets: function() {
            files.assetsRead = true;
            for (var at = Module['___emscripten_embedded_file_data'] >> 2; HEAPU32[at]; at += 3) {
                var path = UTF8ToString(HEAPU32[at]);
                for (var cut = path.indexOf('/', 1); cut > 0; cut = path.indexOf('/', cut + 1)) {
                    var folder = path.slice(0, cut);
                    if (!files.nodes.has(folder))
                        files.nodes.set(folder, {dir: true, id: ++files.lastId});
                }
                var size = HEAPU32[at + 1],
                    bytes = HEAPU8.slice(HEAPU32[at + 2], HEAPU32[at + 2] + size);
                files.nodes.set(path, {bytes: bytes, size: size, id: ++files.lastId});
            }
        },
        path: function(p, base) {
            if (!files.assetsRead) files.assets();
            var text = UTF8ToString(p), parts = [];
            if (text[0] !== '/') text = (base || '') + '/' + text;
            text.split('/').forEach(function(part) {
                if (part === '..')
                    parts.pop();
                else if (part && part !== '.')
                    parts.push(part);
            });
            return '/' + parts.join('/');
        },
        parent: function(
            path) { return files.nodes.get(path.slice(0, path.lastIndexOf('/')) || '/'); },
        children: function(path) {
            var names = [], prefix = path === '/' ? '/' : path + '/';
            files.nodes.forEach(function(node, key) {
                if (key.startsWith(prefix) && key.length > prefix.length &&
                    key.indexOf('/', prefix.length) < 0) {
                    names.push(key.slice(prefix.length));
                }
            });
            return names;
        },
        // 0 when `path` may be made: its folder is there.
        canMake: function(path) {
            var parent = files.parent(path);
            return !parent ? -44 : parent.dir ? 0 : -54;
        },
        stat: function(node, buf) {
            var size = node.dir ? 4096 : node.size;
            HEAP32.fill(0, buf >> 2, (buf + 88) >> 2);
            HEAP32[buf >> 2] = 1;
            HEAP32[(buf + 8) >> 2] = node.id;
            HEAP32[(buf + 12) >> 2] = node.dir ? 0x41ff : 0x81b6;
            HEAP32[(buf + 16) >> 2] = 1;
            HEAP32[(buf + 40) >> 2] = size;
            HEAP32[(buf + 48) >> 2] = 4096;
            HEAP32[(buf + 52) >> 2] = Math.ceil(size / 4096);
            HEAP32[(buf + 80) >> 2] = node.id;
            return 0;
        },
        // Line by line to the console, as a terminal would show them.
        print: function(fd, bytes) {
            var line = files.lines[fd] || (files.lines[fd] = []);
            for (var i = 0; i < bytes.length; i++) {
                if (bytes[i] && bytes[i] !== 10) {
                    line.push(bytes[i]);
                    continue;
                }
                (fd === 1 ? out : err)(UTF8ArrayToString(new Uint8Array(line), 0));
                line.length = 0;
            }
        },
    },

    __syscall_open__deps: ['$files'],
    __syscall_open: function(p, flags, varargs) {
        var path = files.path(p), node = files.nodes.get(path);
        if (!node) {
            if (!(flags & 64)) return -44;
            var made = files.canMake(path);
            if (made) return made;
            node = {bytes: new Uint8Array(0), size: 0, id: ++files.lastId};
            files.nodes.set(path, node);
        } else if ((flags & 192) === 192) {
            return -20;
        }
        if (node.dir && (flags & 3)) return -31;
        if ((flags & 65536) && !node.dir) return -54;
        if ((flags & 512) && !node.dir) node.size = 0;
        var fd = 3;
        while (files.open[fd]) fd++;
        files.open[fd] = {node: node, pos: 0, flags: flags, path: path};
        return fd;
    },
    fd_close__deps: ['$files'],
    fd_close: function(fd) {
        if (!files.open[fd]) return 8;
        files.open[fd] = null;
        return 0;
    },
    fd_read__deps: ['$files'],
    fd_read: function(fd, iov, iovcnt, pnum) {
        var f = files.open[fd];
        if (!f) return 8;
        if (f.node.dir) return 31;
        var done = 0;
        for (var i = 0; i < iovcnt; i++, iov += 8) {
            var n = Math.max(0, Math.min(HEAP32[(iov + 4) >> 2], f.node.size - f.pos));
            HEAPU8.set(f.node.bytes.subarray(f.pos, f.pos + n), HEAP32[iov >> 2]);
            f.pos += n;
            done += n;
        }
        HEAP32[pnum >> 2] = done;
        return 0;
    },
    fd_write__deps: ['$files'],
    fd_write: function(fd, iov, iovcnt, pnum) {
        var f = files.open[fd], done = 0;
        if (!f && fd !== 1 && fd !== 2) return 8;
        for (var i = 0; i < iovcnt; i++, iov += 8) {
            var bytes =
                HEAPU8.subarray(HEAP32[iov >> 2], HEAP32[iov >> 2] + HEAP32[(iov + 4) >> 2]);
            done += bytes.length;
            if (!f) {
                files.print(fd, bytes);
                continue;
            }
            var node = f.node;
            if (f.flags & 1024) f.pos = node.size;
            if (f.pos + bytes.length > node.bytes.length) {
                var grown = new Uint8Array(Math.max(f.pos + bytes.length, node.bytes.length * 2));
                grown.set(node.bytes.subarray(0, node.size));
                node.bytes = grown;
            }
            node.bytes.set(bytes, f.pos);
            f.pos += bytes.length;
            node.size = Math.max(node.size, f.pos);
        }
        HEAP32[pnum >> 2] = done;
        return 0;
    },
    fd_seek__deps: ['$files'],
    fd_seek: function(fd, low, high, whence, newOffset) {
        var f = files.open[fd];
        if (!f) return fd < 3 ? 70 : 8;
        var base = whence === 0 ? 0 : whence === 1 ? f.pos : f.node.size;
        var pos = base + high * 4294967296 + (low >>> 0);
        if (pos < 0) return 28;
        f.pos = pos;
        f.names = null;
        HEAP32[newOffset >> 2] = pos;
        HEAP32[(newOffset + 4) >> 2] = 0;
        return 0;
    },
    fd_sync__deps: ['$files'],
    fd_sync: function(fd) { return files.open[fd] || fd < 3 ? 0 : 8; },
    __syscall_fcntl64__deps: ['$files'],
    __syscall_fcntl64: function(fd, cmd, varargs) {
        var f = files.open[fd];
        if (!f && fd > 2) return -8;
        return cmd === 3 ? (f ? f.flags : 2) : cmd === 1 || cmd === 2 || cmd === 4 ? 0 : -28;
    },
    // The standard streams are a terminal (so stdout is written line by line); no file is.
    __syscall_ioctl__deps: ['$files'],
    __syscall_ioctl: function(fd, op, varargs) {
        if (fd < 3) return 0;
        return files.open[fd] ? -59 : -8;
    },
    __syscall_getdents64__deps: ['$files'],
    __syscall_getdents64: function(fd, dirp, count) {
        var f = files.open[fd];
        if (!f) return -8;
        if (!f.node.dir) return -54;
        if (!f.names) f.names = ['.', '..'].concat(files.children(f.path));
        var written = 0;
        for (; f.pos < f.names.length && written + 280 <= count; f.pos++, written += 280) {
            var name = f.names[f.pos], at = dirp + written;
            var node = f.pos < 2 ? f.node : files.nodes.get(f.path.replace(/\/$/, '') + '/' + name);
            HEAP32.fill(0, at >> 2, (at + 280) >> 2);
            HEAP32[at >> 2] = node.id;
            HEAP32[(at + 8) >> 2] = (f.pos + 1) * 280;
            HEAP16[(at + 16) >> 1] = 280;
            HEAP8[at + 18] = node.dir ? 4 : 8;
            stringToUTF8(name, at + 19, 256);
        }
        return written;
    },
    __syscall_stat64__deps: ['$files'],
    __syscall_stat64: function(p, buf) {
        var node = files.nodes.get(files.path(p));
        return node ? files.stat(node, buf) : -44;
    },
    __syscall_lstat64__deps: ['__syscall_stat64'],
    __syscall_lstat64: function(p, buf) { return ___syscall_stat64(p, buf); },
    __syscall_fstatat64__deps: ['$files'],
    __syscall_fstatat64: function(dirfd, p, buf, flags) {
        var f = files.open[dirfd];
        if (dirfd !== -100 && !f) return -8;
        if (!HEAPU8[p] && (flags & 4096)) return files.stat(f.node, buf);
        var node = files.nodes.get(files.path(p, f ? f.path : ''));
        return node ? files.stat(node, buf) : -44;
    },
    __syscall_mkdir__deps: ['$files'],
    __syscall_mkdir: function(p, mode) {
        var path = files.path(p);
        if (files.nodes.has(path)) return -20;
        var made = files.canMake(path);
        if (!made) files.nodes.set(path, {dir: true, id: ++files.lastId});
        return made;
    },
    __syscall_unlink__deps: ['$files'],
    __syscall_unlink: function(p) {
        var path = files.path(p), node = files.nodes.get(path);
        if (!node) return -44;
        if (node.dir) return -31;
        files.nodes.delete(path);
        return 0;
    },
    __syscall_rmdir__deps: ['$files'],
    __syscall_rmdir: function(p) {
        var path = files.path(p), node = files.nodes.get(path);
        if (!node) return -44;
        if (!node.dir) return -54;
        if (files.children(path).length) return -55;
        files.nodes.delete(path);
        return 0;
    },
    __syscall_rename__deps: ['$files'],
    __syscall_rename: function(from, to) {
        var source = files.path(from), target = files.path(to);
        var node = files.nodes.get(source), there = files.nodes.get(target);
        if (!node) return -44;
        var made = files.canMake(target);
        if (made) return made;
        if (source === target) return 0;
        if (target.startsWith(source + '/')) return -28;
        if (there) {
            if (there.dir && !node.dir) return -31;
            if (!there.dir && node.dir) return -54;
            if (there.dir && files.children(target).length) return -55;
            files.nodes.delete(target);
        }
        var moved = [];
        files.nodes.forEach(function(n, key) {
            if (key === source || key.startsWith(source + '/')) moved.push([key, n]);
        });
        moved.forEach(function(entry) {
            files.nodes.delete(entry[0]);
            files.nodes.set(target + entry[0].slice(source.length), entry[1]);
        });
        return 0;
    },
    __syscall_readlink__deps: ['$files'],
    __syscall_readlink: function(
        p, buf, size) { return files.nodes.has(files.path(p)) ? -28 : -44; },
    environ_sizes_get: function(count, size) {
        HEAP32[count >> 2] = 0;
        HEAP32[size >> 2] = 0;
        return 0;
    },
    environ_get: function(environ, buf) { return 0; },
});
