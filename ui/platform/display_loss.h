#pragma once
// The X display going away, from the first moment of the start on.
//
// Qt 6.4 and Xlib each notice a lost X connection in their own way: Qt
// prints "The X11 connection broke" and ends, or, while its application
// object is still being made, warns ("atomName: bad atom") or dies of a
// null reply inside its xcb connection (SIGSEGV, 1 start in 80 with the
// server killed in the first 150 ms); Xlib prints "X connection to :N
// broken" and exits. Qt offers no hook for any of it. So the drill opens a
// connection of its own to the display before Qt does and watches it: once
// the server has gone, the first of the watching thread, Xlib's handler,
// the message handler or a crash inside Qt ends the program with one line
// and status 1.

namespace srednee::ui {

// Prints "srednee: the connection to the display was lost; the drill ends"
// (only the first caller does) and ends the program with status 1. Safe to
// call from a signal handler.
[[noreturn]] void endOnDisplayLoss();

// Where DISPLAY names an X display: connects to it and from then on ends
// the program on its loss as above, for the rest of the program's life.
// Blocks while the server takes the connection and does not answer (the
// start's own watchdog ends that). Does nothing where no connection can be
// made: Qt then says why.
void watchDisplayFromTheStart();

// Whether the display watched has gone away, waiting up to `waitMs` for
// it: a server that ends closes its clients' connections one by one, and a
// failure on one of them may come before the watch's own is closed. Safe in
// a signal handler.
bool displayGone(int waitMs = 0);

// How long a failure that may be the display's loss waits for it.
constexpr int kDisplayCloseMs = 1000;

// For the running program, once the application object is up: the watch
// stopped where Qt came up on another platform than X11; Xlib's own handler
// of a broken connection, which prints its line and exits, replaced by
// endOnDisplayLoss; and where another client destroys one of the drill's X
// windows, which Qt 6.4 would go on showing (x11_watch.h), the program
// ended with one line and status 1.
void endOnDisplayOrWindowLoss();

}  // namespace srednee::ui
