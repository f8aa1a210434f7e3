// The page's service worker. The build writes the list of the page's files and a hash of their
// contents in place of the two marked lines; a new build is a new worker, which stores the new
// files and throws the old ones away. The page may share its site with other pages, other copies
// of the game among them: the worker answers for its own page's addresses alone, and its store is
// named after the page's folder (its scope) as well as its build, so that a copy only ever deletes
// its own older stores.
const scope = self.registration.scope;
const stores = `vortan ${scope} `;
const store = `${stores}@BUILD@`;
const files = [@FILES@];

self.addEventListener('install', (event) => {
  // "no-cache": asked of the server again (a cheap "not modified" where nothing changed), never
  // an old copy from the browser's cache filed under the new build's name.
  event.waitUntil(caches.open(store)
    .then((cache) => cache.addAll(files.map((file) => new Request(file, { cache: 'no-cache' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const old = (await caches.keys()).filter((name) => name.startsWith(stores) && name !== store);
    await Promise.all(old.map((name) => caches.delete(name)));
    await self.clients.claim();
    // The pages open now came from an older build: each may reload into this one. A message
    // waits for a page still loading, where an event of the change might come before its
    // script listens.
    if (old.length === 0) return;
    for (const client of await self.clients.matchAll({ type: 'window' })) client.postMessage('new build');
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  // The page itself under any of its addresses (its folder, its index.html, with a query) is
  // index.html; any other page of the site, within the scope or not, is the network's.
  const address = url.origin + url.pathname;
  const page = address === scope || address === `${scope}index.html`;
  if (request.mode === 'navigate' && !page) return;
  const key = request.mode === 'navigate' ? 'index.html' : request;
  event.respondWith(caches.open(store)
    .then((cache) => cache.match(key, { ignoreSearch: true }))
    .then((stored) => stored || fetch(request)));
});
