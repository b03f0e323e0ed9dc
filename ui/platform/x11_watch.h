#pragma once
// What other X clients do to the program's windows, seen on the X
// connection itself: Qt takes no notice of either.
//
// Another client may destroy one of the program's X windows (as
// `xdotool windowclose` does). Qt keeps its window as if it were still
// shown: a modal dialog whose X window is gone blocks the main window for
// ever, and a main window without one leaves a process with nothing on the
// screen.
//
// A window manager keeps a window's stay-on-top state from the client's
// requests. A request made while no window manager runs reaches nobody, and
// the next window manager goes by the window's _NET_WM_STATE property,
// which still holds what the previous one last wrote there.
//
// Both do nothing where the program does not run on X11.

#include <functional>

class QWidget;

namespace srednee::ui {

// Runs `lost` (which must not return to Qt) when another client destroys
// the X window of one of the program's windows, shown or hidden.
void watchForeignDestruction(std::function<void()> lost);

// Each time a window manager takes `window` into its care, it is told again
// whether the window stays on top, as Qt believes it does.
void keepStaysOnTopAcrossWindowManagers(QWidget& window);

}  // namespace srednee::ui
