#pragma once
// Keeps a control out of what assistive technology reads: for a caption
// whose words a neighbouring control already says, as one phrase with its
// own ("задание     из 10" beside the number that makes it «задание 1 из
// 10»). Reported as not showing, so that a reader reviewing the screen
// passes over it; it never comes back, so no reader is left with a stale
// state.

#include <QWidget>

namespace srednee::ui {

void keepFromScreenReaders(QWidget& widget);

}  // namespace srednee::ui
