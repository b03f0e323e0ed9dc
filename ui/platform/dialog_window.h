#pragma once
// A dialog's native window across its showings. Qt 6 destroys the native
// window of a dialog that closes (not of one that only hides), and makes a
// new one at the next showing.

class QDialog;

namespace srednee::ui {

// What QDialog::done(result) does, but the dialog only hides: every showing
// would otherwise make, describe and map a new native window before its
// first frame. On Windows it closes as ever: there the owner did not come
// back on top after a dialog that only hid (Qt 6.4 under Wine), and a
// native window made anew costs little.
void finishKeepingNativeWindow(QDialog& dialog, int result);

// After a modal showing that closed the dialog: Qt 6.4 drops a destroyed
// focus window without disconnecting it from the application's private
// slot, and a lesson of a few thousand checks kept a few hundred KiB of
// those connections. Disconnected by name, as the slot is private.
void forgetFocusConnection(QDialog& dialog);

}  // namespace srednee::ui
