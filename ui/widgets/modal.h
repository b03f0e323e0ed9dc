#pragma once
// Showing a dialog modally over a stay-on-top window: for that time the
// owner is lowered to the ordinary level and the dialog kept on top, so that
// it comes up in front of the owner and of other programs' stay-on-top
// windows; afterwards the dialog is an ordinary window again and the owner
// on top again and active, with the focus on its first control if none has
// it.

class QDialog;
class QWidget;

namespace srednee::ui {

// Changes stay-on-top in place: setWindowFlags would hide and recreate a
// visible window, and it would flicker.
void setStaysOnTop(QWidget& window, bool onTop);

int showModalOver(QDialog& dialog, QWidget& owner);

}  // namespace srednee::ui
