#pragma once
// Showing a dialog modally over a stay-on-top window: for that time the
// owner is lowered to the ordinary level and the dialog kept on top, so that
// it comes up in front of the owner and of other programs' stay-on-top
// windows; afterwards the owner is on top again and active, with the focus
// on its first control if none has it. The hidden dialog keeps its
// stay-on-top flag for its next showing.

class QDialog;
class QWidget;

namespace srednee::ui {

// Changes stay-on-top in place: setWindowFlags would hide and recreate a
// visible window, and it would flicker.
void setStaysOnTop(QWidget& window, bool onTop);

// The owner is disabled while the dialog is up, so that nothing reaches it.
// Only the widgets whose look changes with that are repainted (labels whose
// colours are the same disabled, picture boxes and the widgets marked here
// are not), and on the way to the dialog only once its first frame is done.
int showModalOver(QDialog& dialog, QWidget& owner);

// Marks a widget that paints the same enabled and disabled (a plain
// background, say); its children are judged on their own.
void markSameLookDisabled(QWidget& widget);

}  // namespace srednee::ui
