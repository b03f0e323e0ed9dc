// The answer field under the core's key filter, whichever way text arrives.
//
// Typed characters, paste, drop, autocorrection and on-screen keyboards all
// announce themselves with a cancelable beforeinput: the page cancels it and
// inserts what the filter lets through, character by character, as if each
// had been typed. IME composition cannot be cancelled and autofill sends no
// beforeinput; for them the input event puts the text back into the only
// shape the filter ever lets the field have (digits and one comma).
//
// As in the desktop's field, the text changes only by what is typed or
// inserted, Backspace and Delete: deleting a word or to the end of the line,
// cut (Ctrl+X, Shift+Delete, the menu, a drag out of the field), undo and
// redo do nothing, and leave the clipboard alone.
const REFUSED = /^(deleteWord|deleteSoftLine|deleteHardLine|deleteEntireSoftLine|deleteByCut|deleteByDrag|historyUndo|historyRedo)/;

// QLineEdit's limit, the desktop field's.
export const maxLength = 32767;
// What crosses into the core at a time: its heap is small and fixed.
const chunk = 4096;

// What the field inserts of text arriving at once, at most `room`
// characters: each character filtered as if typed, a chunk per call into
// the core, so a long paste costs in proportion to its length.
function filtered(filterKeys, current, text, room) {
  let out = '';
  for (let at = 0; at < text.length && out.length < room;) {
    let end = Math.min(at + chunk, text.length);
    // A surrogate pair stays whole.
    if (end < text.length && /[\uD800-\uDBFF]/.test(text[end - 1])) end++;
    out += filterKeys(text.slice(at, end), current + out, room - out.length);
    at = end;
  }
  return out;
}

// The limit is the page's own, kept by the filter, not the field's
// maxlength: Firefox cuts a text inserted at once to the maxlength before
// the page sees it, and a long paste of prose kept a sixth of its figures.
export function filterAnswerField(field, filterKeys, changed) {
  let last = field.value;

  function commit() {
    if (field.value !== last) {
      last = field.value;
      changed(last);
    }
  }

  // Ctrl+Backspace and the like take a selection as Backspace would.
  field.addEventListener('keydown', (event) => {
    const deletes = event.key === 'Backspace' || event.key === 'Delete';
    if (deletes && (event.ctrlKey || event.metaKey || (event.key === 'Delete' && event.shiftKey))) {
      event.preventDefault();
    }
  });
  field.addEventListener('cut', (event) => event.preventDefault());
  field.addEventListener('dragstart', (event) => event.preventDefault());
  field.addEventListener('beforeinput', (event) => {
    if (REFUSED.test(event.inputType)) {
      event.preventDefault();
      return;
    }
    if (!event.inputType.startsWith('insert') || event.isComposing ||
        event.inputType === 'insertCompositionText') {
      return;  // Backspace and Delete keep the shape; composition ends in input
    }
    if (!event.cancelable) return;
    let data = event.data;
    if (data == null && event.dataTransfer) data = event.dataTransfer.getData('text/plain');
    event.preventDefault();
    if (data == null) return;
    // The comma rule looks at the whole text, selection or not.
    const kept = field.value.length - (field.selectionEnd - field.selectionStart);
    const insert = filtered(filterKeys, field.value, data, maxLength - kept);
    if (insert === '') return;
    field.setRangeText(insert, field.selectionStart, field.selectionEnd, 'end');
    commit();
  });

  field.addEventListener('input', (event) => {
    if (event.isComposing) return;
    if (REFUSED.test(event.inputType || '')) {
      // An engine that would not let its beforeinput be cancelled.
      const caret = Math.min(field.selectionStart, last.length);
      field.value = last;
      field.setSelectionRange(caret, caret);
      return;
    }
    const shaped = filtered(filterKeys, '', field.value, maxLength);
    if (shaped !== field.value) {
      const caret = field.selectionStart - (field.value.length - shaped.length);
      field.value = shaped;
      field.setSelectionRange(Math.max(caret, 0), Math.max(caret, 0));
    }
    commit();
  });
  field.addEventListener('compositionend', () => {
    field.dispatchEvent(new Event('input'));
  });

  // The drill sets the field's text: it knows it, so it is not told back.
  return function setValue(text) {
    if (field.value === text) return;
    field.value = text;
    last = text;
  };
}
