// Keeps the page's files so that the game starts without a network. The cache's name carries the
// build's hash (the build puts it in place of "dev"): a new build, a new cache.
const CACHE = 'concentric-dev';
// The icons are not among them: the browser fetches those itself when the game is put on the
// home screen.
const FILES = [
    './', 'index.html', 'page.css', 'main.js', 'canvas.js', 'audio.js', 'input.js', 'storage.js',
    'tabs.js', 'concentric.js', 'concentric.wasm', 'manifest.webmanifest'
];

const fresh = (f) => new Request(f, {cache: 'reload'});

async function install() {
    const cache = await caches.open(CACHE);
    await cache.addAll(FILES.map(fresh));
    await self.skipWaiting();
}

async function activate() {
    for (const key of await caches.keys()) {
        if (key !== CACHE) await caches.delete(key);
    }
    await self.clients.claim();
}

self.addEventListener('install', (e) => e.waitUntil(install()));
self.addEventListener('activate', (e) => e.waitUntil(activate()));
self.addEventListener('fetch', (e) => {
    if (e.request.method !== 'GET') return;
    e.respondWith(
        caches.match(e.request, {ignoreSearch: true}).then((hit) => hit || fetch(e.request)));
});
