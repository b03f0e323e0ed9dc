#pragma once
// One drill per display. A pupil who double-clicks the icon twice, or
// again because the first start seemed slow, would get a second drill
// with a counter of its own, on top of the first (both stay on top) and in
// front of its dialog. So the second start brings the running drill to the
// front and ends.
//
// The running drill owns an X selection of its own on the display (X11
// only): the X server drops it when the drill's connection goes, however
// the drill ends, so no lock is ever left behind, and drills on other
// displays (the tests' own Xvfb servers among them) never meet.

class QWidget;

namespace srednee::ui {

// Takes the selection, or, where another drill holds it, asks that one to
// come to the front and returns true. Needs the application object; on
// platforms other than X11, false.
bool anotherDrillRuns();

// From now on a later start's request brings `window` (or the dialog it is
// showing) to the front.
void comeToFrontOnRequest(QWidget& window);

}  // namespace srednee::ui
