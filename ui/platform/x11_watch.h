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
// Another client may unmap one of the program's windows (as `xdotool
// windowunmap` does): the window manager lets it go, and Qt, which takes no
// notice, keeps a main window that is nowhere, or a modal dialog nobody
// can reach, with the main window disabled behind it. Such a window is
// shown again: the drill and its counters go on as if nothing happened,
// where ending it would cost the pupil the lesson's work.
//
// Another client may map a window the program holds hidden (as `xdotool
// windowmap` does with the dialog between checks): Qt 6.4 takes no notice,
// and a dialog would stand over the drill with an «Ok» that does nothing,
// since Qt believes it hidden. Such a window is withdrawn again.
//
// When a window manager hands the screen over to another (openbox or icewm
// with --replace, or one started after another ended), the focus is left
// with nobody (openbox puts it on a window of its own), while the drill was
// the active program: Qt 6.4 then has no active window, and no key reaches
// the dialog or the main window; only a click would give them back. Qt
// asks for the focus only when it shows a window, so the drill asks again
// once the new window manager has taken its windows in.
//
// Qt 6 types the old-style title WM_NAME as Latin-1 where the locale is not
// UTF-8, with UTF-8 bytes in it; it is retyped UTF8_STRING, so window
// managers that read only it (twm) show the title right.
//
// All of it does nothing where the program does not run on X11.

#include <functional>

class QWidget;

namespace srednee::ui {

// Runs `lost` (which must not return to Qt) when another client destroys
// the X window of one of the program's windows, shown or hidden.
void watchForeignDestruction(std::function<void()> lost);

// From now on a window of the program that another client unmaps is
// mapped again.
void showAgainWhenTakenAway();

// Each time a window manager takes `window` into its care, it is told again
// whether the window stays on top, as Qt believes it does.
void keepStaysOnTopAcrossWindowManagers(QWidget& window);

// From now on a window of the program that Qt holds hidden and another
// client maps is withdrawn again.
void hideAgainWhenShownByOthers();

// After each window manager change, while the keyboard has gone to nobody
// or to the window manager itself and no other program is active, the
// window that should have it (the dialog while it is up, else `window`) is
// activated again.
void keepKeyboardAcrossWindowManagers(QWidget& window);

}  // namespace srednee::ui
