// The one file keeps nothing for offline use: it is a file already.
export function keepForOffline() {}
