// Keeps one release of the page for use without a network. Its store holds
// this release's files alone, fetched past the browser's HTTP cache, and a
// page is served from the store of the release it was opened with until it
// is closed: a new release waits, and takes over at a load that no other
// page of this copy would see (offline.js asks for it).
const release = '__RELEASE__';
const files = __FILES__;

// The origin may hold other applications and other copies of the drill in
// other folders: this copy's stores are named after its own scope.
const prefix = `srednee ${self.registration.scope} `;
const store = prefix + release;
const isOwnOlderStore = (name) => name !== store && name.startsWith(prefix) &&
  /^[0-9a-f]{16}$/.test(name.slice(prefix.length));
// Earlier releases named their one store after the release alone; it is this
// copy's if it holds the page of this scope.
const isOwnEarlierStore = async (name) => /^srednee-[0-9a-f]{16}$/.test(name) &&
  Boolean(await (await caches.open(name)).match(self.registration.scope));

async function tellPages(message) {
  const pages = await self.clients.matchAll({ type: 'window', includeUncontrolled: true });
  pages.filter((p) => p.url.startsWith(self.registration.scope)).forEach((p) => p.postMessage(message));
}

// A redirected response cannot answer a navigation: its body is kept alone.
async function fetched(file) {
  const response = await fetch(new Request(file, { cache: 'reload' }));
  if (!response.ok) throw new Error(`${new URL(file, self.location)}: HTTP ${response.status}`);
  if (!response.redirected) return response;
  return new Response(await response.blob(), { status: response.status, headers: response.headers });
}

// Every file, or no store at all: a release that cannot be stored whole is
// not installed, and the pages keep the release they have.
async function storeRelease() {
  const cache = await caches.open(store);
  try {
    const responses = await Promise.all(files.map(fetched));
    await Promise.all(responses.map((r, i) => cache.put(files[i], r)));
  } catch (error) {
    await caches.delete(store);
    const text = `srednee: release ${release} was not stored for use without a network ` +
      `(${error.message}); the release in use, if any, stays`;
    console.error(text);
    await tellPages({ releaseNotStored: text });
    throw error;
  }
}

// Chromium hands a page to the release asked to take over once the old
// worker has stopped; a request that starts it again meanwhile (the tab's
// icon, fetched as the load ends) holds the take-over until it idles out,
// minutes under a test's driver. Its router answers the pictures from the
// store without starting the worker, so no picture comes in between.
const routePictures = (event) => (event.addRoutes ? event.addRoutes({
  condition: { requestDestination: 'image' }, source: { cacheName: store },
}).catch(() => {}) : Promise.resolve());

self.addEventListener('install', (event) => event.waitUntil(Promise.all([storeRelease(), routePictures(event)])));

// A new release takes over only when no page of the old one is open, or
// when the one page open asks for it at its start (offline.js).
self.addEventListener('message', (event) => {
  if (event.data !== 'take over' || !event.source) return;
  event.waitUntil(self.clients.matchAll({ type: 'window', includeUncontrolled: true }).then((pages) => {
    const here = pages.filter((p) => p.url.startsWith(self.registration.scope));
    if (here.length === 1 && here[0].id === event.source.id) return self.skipWaiting();
    event.source.postMessage({ releaseWaits: release });
    return undefined;
  }));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(names.map(async (name) => {
    if (isOwnOlderStore(name) || await isOwnEarlierStore(name)) await caches.delete(name);
  }))));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.match(event.request, { cacheName: store, ignoreSearch: true })
    .then((hit) => hit || fetch(event.request)));
});
