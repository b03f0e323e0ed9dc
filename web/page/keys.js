// Keys and clicks as the desktop window takes them.
//
// Enter or Space held down presses the focused button once: a button takes
// Enter on every keydown, its auto-repeats included, so that Enter held on
// «Ok» closed the dialog and then pressed the covered «начинаем» once a
// repeat. No control of the drill takes a repeated Enter or Space.
//
// A click on anything but an enabled button or the field (a label, a
// picture, the counters, an empty part of the stage or of the dialog)
// leaves the focus where it was: the browser would move it to the page,
// and Enter would then press nothing. A label names its field for a
// reader, but a click on it does not focus the field, as on the desktop.
export function takeKeysAndClicksAsTheDesktop() {
  document.addEventListener('keydown', (event) => {
    if (event.repeat && (event.key === 'Enter' || event.key === ' ')) event.preventDefault();
  }, true);
  document.addEventListener('mousedown', (event) => {
    if (!event.target.closest('button:enabled, input:enabled')) event.preventDefault();
  }, true);
  document.addEventListener('click', (event) => {
    if (event.target.closest('label')) event.preventDefault();
  }, true);
}
