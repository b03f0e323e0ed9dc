#pragma once
// Enter or Space held down presses the focused button once, however long
// the key repeats: Qt's push button clicks on every Enter press, its
// repeats included, so that Enter held on «Ok» closed the dialog and then
// pressed the covered «начинаем» once a repeat. No control of the drill
// takes a repeated Enter or Space (the answer field discards both).

class QObject;

namespace srednee::ui {

// From now on every window of the application drops a press of Enter or
// Space that repeats: one Qt marks as a repeat, or on X11 one that comes
// while the key is down since its last press (the repeats X is asked to send
// without releases). The filter is a child of `owner`. Nothing on Windows
// (Qt 6.4 under Wine), where Qt's handling is kept.
void dropRepeatedEnterAndSpace(QObject& owner);

}  // namespace srednee::ui
