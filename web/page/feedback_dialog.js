// The feedback dialog, modal over the stage. The desktop's dialog blocks
// until "Ok"; a page cannot block, so showing returns at once and "Ok"
// does what follows the dialog on the desktop: the focus goes to the
// (covered) "начинаем", so that Enter reopens the current task.
//
// Escape must not close it. closedby="none" holds it in browsers that know
// it; elsewhere the cancel event is refused, and since Chromium lets a
// second Escape through regardless, a close that "Ok" did not ask for opens
// the dialog again.
//
// A modal dialog prunes the stage from the accessibility tree, the focused
// "проверить" with it; closing prunes "Ok". Orca 43 stops at a focus event
// whose previous focus is gone, and says nothing. So the dialog itself
// takes the focus before "Ok" (Orca takes that one), a frame apart; and on
// "Ok" the dialog stays a frame longer, no longer modal, while "начинаем"
// takes the focus. Meanwhile the task's live region is off: back in the
// tree it would be read out again as if it had changed. (The counters keep
// theirs: toggled, Orca takes their next change for a defunct object's.)
const afterAFrame = (action) => requestAnimationFrame(() => setTimeout(action));

export function createFeedbackDialog({ dialog, okButton, afterClose }) {
  let state = 'shut'; // 'modal', then 'leaving' for a frame after "Ok"
  const task = document.getElementById('statementSpoken');
  const setLive = (live) => task.setAttribute('aria-live', live ? 'polite' : 'off');

  const open = () => {
    state = 'modal';
    setLive(false);
    dialog.showModal();
    dialog.focus();
    afterAFrame(() => {
      if (dialog.open && document.activeElement === dialog) okButton.focus();
    });
  };
  dialog.addEventListener('cancel', (event) => event.preventDefault());
  dialog.addEventListener('close', () => {
    if (state === 'modal') open();
  });
  okButton.addEventListener('click', () => {
    if (state !== 'modal') return;
    state = 'leaving';
    dialog.close();
    dialog.show();
    afterClose();
    afterAFrame(() => {
      if (state !== 'leaving') return;
      state = 'shut';
      dialog.close();
      afterAFrame(() => setLive(state === 'shut'));
    });
  });
  return {
    show: open,
    get open() { return state === 'modal'; },
  };
}
