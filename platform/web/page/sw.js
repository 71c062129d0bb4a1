// Keeps the page's files so that the game starts without a network. The build stamps the cache
// name with its files' hash: a new build, a new cache.
const CACHE = 'concentric-dev';
const FILES = [
    './', 'index.html', 'page.css', 'main.js', 'canvas.js', 'audio.js', 'input.js', 'storage.js',
    'concentric.js', 'concentric.wasm', 'manifest.webmanifest', 'icon-192.png', 'icon-512.png'
];

self.addEventListener('install', (e) => {
    e.waitUntil(caches.open(CACHE)
                    .then((c) => c.addAll(FILES.map((f) => new Request(f, {cache: 'reload'}))))
                    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (e) => {
    e.waitUntil(
        caches.keys()
            .then(
                (keys) => Promise.all(keys.filter((k) => k !== CACHE).map((k) => caches.delete(k))))
            .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (e) => {
    if (e.request.method !== 'GET') return;
    e.respondWith(
        caches.match(e.request, {ignoreSearch: true}).then((hit) => hit || fetch(e.request)));
});
