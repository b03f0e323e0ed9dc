// Served over http(s), the page keeps its release for use without a network
// (sw.js). Opened from a file there is nothing to keep.
//
// A new release stored whole waits while a page of the old one is open. A
// page that finds one waiting before the pupil has begun asks it to take
// over, and then loads again from it; a lesson begun keeps its release.
export function keepForOffline(untouched) {
  const workers = navigator.serviceWorker;
  if (!workers || !/^https?:$/.test(location.protocol)) return;
  workers.addEventListener('message', (event) => {
    if (!event.data) return;
    if (event.data.releaseNotStored) console.error(event.data.releaseNotStored);
    // Other pages of this copy are open: the new release waits for them.
    if (event.data.releaseWaits) document.documentElement.dataset.releaseWaits = event.data.releaseWaits;
  });
  workers.startMessages();
  let asked = false;
  const askToTakeOver = (worker) => {
    if (asked || !untouched()) return;
    asked = true;
    worker.postMessage('take over');
  };
  // Only the release asked to take over changes a page's worker, and it
  // reloads no lesson begun, should the take-over come late (sw.js).
  workers.addEventListener('controllerchange', () => {
    if (asked && untouched()) location.reload();
  });
  workers.register('sw.js', { updateViaCache: 'none' }).then((registration) => {
    // A load looks for a new release, as not every engine does by itself.
    registration.update().catch(() => {});
    if (registration.waiting && registration.active) askToTakeOver(registration.waiting);
    registration.addEventListener('updatefound', () => {
      const worker = registration.installing;
      worker.addEventListener('statechange', () => {
        if (worker.state === 'installed' && registration.active) askToTakeOver(worker);
      });
    });
  }).catch((error) => console.error(`srednee: no offline copy (${error.message})`));
}
