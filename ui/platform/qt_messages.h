#pragma once
// Qt's messages during the start and the run. While the application object
// is being made they are held back: when no platform can be opened Qt 6.4
// reports it in several lines and then aborts, and the drill says one line
// that names the cause and exits with status 1 instead.

#include <QString>

namespace srednee::ui {

// From now until passQtMessagesOn(), Qt's messages are kept, not printed; a
// fatal one ends the program through cannotOpenAWindow().
void holdQtMessages();

// Forgets what was held: an application object made again says it again.
void dropHeldQtMessages();

// Prints "srednee: cannot open a window: " and the cause found in what Qt
// said (and `fatal`, the message it gave up with), followed by `last` where
// given; on Windows in a box too (failure_box.h). Ends with status 1. Safe
// on any thread.
[[noreturn]] void cannotOpenAWindow(const QString& fatal, const QString& last = {});

// Qt's messages go out as usual from now on, the held ones first. Where the
// drill only tried X11 first and came up elsewhere (`fellBackFromX11`), what
// Qt said about the X11 attempt is no fault of this start and is left out.
// Qt 6.4 prints one message just before it ends the program on the
// display's loss: that one ends it with the drill's line (display_loss.h).
void passQtMessagesOn(bool fellBackFromX11);

}  // namespace srednee::ui
