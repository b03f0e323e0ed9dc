// Served over http(s), the page keeps itself for use without a network
// (sw.js). Opened from a file there is nothing to keep.
export function keepForOffline() {
  if (!('serviceWorker' in navigator) || !/^https?:$/.test(location.protocol)) return;
  navigator.serviceWorker.register('sw.js').catch(() => {});
}
