#pragma once
// Keyboard focus as the drill expects it: a focused control that gets
// disabled leaves the focus on its window (Qt would move it on to the next
// control), and the tab cycle starts at a control of our choosing.

#include <QWidget>

#include <vector>

namespace srednee::ui {

void setEnabledKeepingFocus(QWidget& control, bool enabled);

// Links `window` and the controls into one tab cycle, in this order, so
// that the first of them is the first to get the focus.
void setTabCycle(QWidget& window, const std::vector<QWidget*>& controls);

// Gives the focus to the first control of the window's tab cycle that can
// take it, as an activation does when no control has the focus.
void focusFirstControl(QWidget& window);

}  // namespace srednee::ui
