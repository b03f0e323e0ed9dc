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
//
// Where showModal() is missing (Safari 15.0-15.3 knows no <dialog> at all)
// the dialog is made modal by hand: shown by its open attribute over a
// layer that takes the clicks, the stage inert behind it, and where inert
// is missing too, hidden from readers with the focus held on the dialog.
// Tab never leaves the dialog for the stage, in any browser: Firefox, back
// from its toolbar by a click, put the focus on nothing and Tab found no way in.
const afterAFrame = (action) => requestAnimationFrame(() => setTimeout(action));

// The modality showModal() gives, for a dialog that cannot have it.
function createHandMadeModality(dialog, behind) {
  const canInert = 'inert' in HTMLElement.prototype;
  const layer = document.createElement('div');
  layer.className = 'modal-layer';
  layer.hidden = true;
  dialog.before(layer);
  dialog.setAttribute('role', 'dialog');
  let modal = false;
  const hold = (event) => {
    if (modal && !dialog.contains(event.target)) dialog.focus();
  };
  if (!canInert) document.addEventListener('focusin', hold);
  return {
    holdsTab: !canInert,
    showModal() {
      modal = true;
      dialog.setAttribute('open', '');
      dialog.setAttribute('aria-modal', 'true');
      layer.hidden = false;
      if (canInert) behind.inert = true;
      else behind.setAttribute('aria-hidden', 'true');
    },
    // No longer modal, still in sight.
    release() {
      modal = false;
      dialog.removeAttribute('aria-modal');
      layer.hidden = true;
      if (canInert) behind.inert = false;
      else behind.removeAttribute('aria-hidden');
    },
    close() {
      dialog.removeAttribute('open');
    },
  };
}

export function createFeedbackDialog({ dialog, okButton, behind, afterClose }) {
  let state = 'shut'; // 'modal', then 'leaving' for a frame after "Ok"
  const task = document.getElementById('statementSpoken');
  const setLive = (live) => task.setAttribute('aria-live', live ? 'polite' : 'off');
  const byHand = typeof dialog.showModal === 'function' ? null : createHandMadeModality(dialog, behind);

  const open = () => {
    state = 'modal';
    setLive(false);
    if (byHand) byHand.showModal();
    else dialog.showModal();
    dialog.focus();
    afterAFrame(() => {
      if (state === 'modal' && document.activeElement === dialog) okButton.focus();
    });
  };
  dialog.addEventListener('cancel', (event) => event.preventDefault());
  dialog.addEventListener('close', () => {
    if (state === 'modal') open();
  });
  document.addEventListener('keydown', (event) => {
    if (state === 'modal' && event.key === 'Tab' &&
        (byHand?.holdsTab || !dialog.contains(document.activeElement))) {
      event.preventDefault();
      okButton.focus();
    }
  }, true);
  okButton.addEventListener('click', () => {
    if (state !== 'modal') return;
    state = 'leaving';
    if (byHand) {
      byHand.release();
    } else {
      dialog.close();
      dialog.show();
    }
    afterClose();
    afterAFrame(() => {
      if (state !== 'leaving') return;
      state = 'shut';
      if (byHand) byHand.close();
      else dialog.close();
      afterAFrame(() => setLive(state === 'shut'));
    });
  });
  return {
    show: open,
    get open() { return state === 'modal'; },
  };
}
