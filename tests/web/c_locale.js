// A browser in a C locale, forced in a current engine by the drill test (a
// classic script before the page's modules): WebKitGTK then reports the
// language "C", which no Intl constructor takes.
Object.defineProperty(Navigator.prototype, 'language', { get: () => 'C', configurable: true });
