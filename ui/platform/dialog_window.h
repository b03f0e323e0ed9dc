#pragma once
// A dialog's native window across its showings. Qt 6 destroys the native
// window of a dialog that closes (not of one that only hides), and makes a
// new one at the next showing.

class QDialog;

namespace srednee::ui {

// Ends the dialog as QDialog::done does, but only hides it, so that no
// showing makes and maps a new native window; on Windows it closes, as the
// owner did not come back on top after a hidden one (Qt 6.4 under Wine).
void finishKeepingNativeWindow(QDialog& dialog, int result);

// Qt 6.4 drops a destroyed focus window without disconnecting it from a
// private slot: a lesson of a few thousand checks kept a few hundred KiB of
// connections. Disconnected by name, after each modal showing.
void forgetFocusConnection(QDialog& dialog);

}  // namespace srednee::ui
