#pragma once
// The answer field's context menu: copy, paste and select all, in Qt's own
// words (and so in Russian, once Qt's Russian catalogue is installed).
//
// Undo, redo, cut and delete are left out: the field's text changes only by
// what is typed through its filter and by pasting, as Shift+Insert pastes.
// No entry shows a shortcut, since the field's key filter discards the
// control keys that Qt would name beside them (Ctrl+C, Ctrl+V, Ctrl+A).

#include <QClipboard>
#include <QString>

#include <functional>

class QLineEdit;

namespace srednee::ui {

// Where a paste takes its text from: by default Qt's clipboard.
using ClipboardReader = std::function<QString(QClipboard::Mode)>;

// The menu, and every paste into the field (the menu's, Shift+Insert, a
// middle click) taking its text from `read`. Given before the field's key
// filter (key_preview.h), whose filter then sees the keys first.
void giveCopyPasteMenu(QLineEdit& field, ClipboardReader read = {});

}  // namespace srednee::ui
