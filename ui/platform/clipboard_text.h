#pragma once
// The clipboard's text for a paste, never waited for longer than a moment.
// On X11 the clipboard is another program's: asked for it, Qt 6.4 waits up
// to 5 s for the owner's answer, twice (the formats, then the text), and
// nothing of the drill answers meanwhile; an owner that never answers
// froze each paste for 10.7 s. Qt offers no shorter wait without its
// private API, so the text is asked for here, on a connection of its own.

#include <QClipboard>
#include <QString>

namespace srednee::ui {

// How long a paste waits for the clipboard's owner.
constexpr int kClipboardWaitMs = 800;

// The text of the clipboard (or on X11 of the selection, for a middle
// click); empty where there is none, or where its owner does not give it
// within kClipboardWaitMs. Where the drill itself holds it, and on other
// platforms than X11, Qt's own text.
QString clipboardTextForPaste(QClipboard::Mode mode);

}  // namespace srednee::ui
