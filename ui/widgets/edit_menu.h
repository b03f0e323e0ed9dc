#pragma once
// The answer field's context menu: copy, paste and select all, in Qt's own
// words (and so in Russian, once Qt's Russian catalogue is installed).
//
// Undo, redo, cut and delete are left out: the field's text changes only by
// what is typed through its filter and by pasting, as Shift+Insert pastes.
// No entry shows a shortcut, since the field's key filter discards the
// control keys that Qt would name beside them (Ctrl+C, Ctrl+V, Ctrl+A).

class QLineEdit;

namespace srednee::ui {

void giveCopyPasteMenu(QLineEdit& field);

}  // namespace srednee::ui
