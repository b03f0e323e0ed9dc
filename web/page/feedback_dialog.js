// The feedback dialog, modal over the stage. The desktop's dialog blocks
// until "Ok"; a page cannot block, so showing returns at once and "Ok"
// does what follows the dialog on the desktop: the focus goes to the
// (covered) "начинаем", so that Enter reopens the current task.
//
// Escape must not close it. closedby="none" holds it in browsers that know
// it; elsewhere the cancel event is refused, and since Chromium lets a
// second Escape through regardless, a close that "Ok" did not ask for opens
// the dialog again.

export function createFeedbackDialog({ dialog, okButton, afterClose }) {
  let closing = false;
  dialog.addEventListener('cancel', (event) => event.preventDefault());
  dialog.addEventListener('close', () => {
    if (!closing) {
      dialog.showModal();
      okButton.focus();
      return;
    }
    closing = false;
    afterClose();
  });
  okButton.addEventListener('click', () => {
    closing = true;
    dialog.close();
  });
  return {
    show() {
      dialog.showModal();
      okButton.focus();
    },
    get open() { return dialog.open; },
  };
}
