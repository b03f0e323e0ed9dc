// The page as Safari 15.0-15.3 runs it, forced in a current engine by the
// drill test (a classic script before the page's modules): <dialog> is an
// element like any other there, without showModal(), show(), close() or
// open, and no element has inert.
for (const name of ['showModal', 'show', 'close', 'open']) delete HTMLDialogElement.prototype[name];
delete HTMLElement.prototype.inert;
