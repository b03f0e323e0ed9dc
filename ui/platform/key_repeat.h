#pragma once
// How a held key's repeats reach the program on X11. By default the X
// server sends each repeat as a release and a new press, and Qt tells the
// pair from a real release only when the press is already in its queue as
// it handles the release: many repeats of a held Enter came as fresh
// presses. Asked for detectable auto-repeat (XKB), the server sends the
// repeats as presses alone, and a key is down from its press to its one
// release. Does nothing where the program does not run on X11.

namespace srednee::ui {

// Asks the X server for repeats without releases; false where it refused
// or the program does not run on X11.
bool askForRepeatsWithoutReleases();

// Whether the key with the X keycode `keycode` is down now, as the X server
// knows it; true where that cannot be asked (not X11), so that a caller
// keeps what it believed.
bool keyIsDownNow(unsigned keycode);

}  // namespace srednee::ui
