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
//
// The running drill answers the request. One that does not answer (stopped,
// hung, or a program that holds the selection and is no drill) is not
// taken for a drill that came to the front: the later start says so and
// ends with a failure, rather than start a second drill beside a frozen
// one that may come back to life over it.

#include <QString>

class QWidget;

namespace srednee::ui {

enum class OtherDrill {
  None,         // this start holds the selection now
  CameToFront,  // the running drill answered and comes to the front
  Silent,       // the selection's holder did not answer in time
};

// How long the holder of the selection has to answer. The running drill
// answers from its event loop, which a drill just starting reaches after
// its main window is made: on a busy machine that takes a few seconds.
constexpr int kAnswerSeconds = 5;

// Takes the selection, or, where another program holds it, asks that one
// to come to the front and waits for its answer. Needs the application
// object; on platforms other than X11, None.
OtherDrill findAnotherDrill();

// The one line a start that met a silent holder ends with.
QString silentDrillLine();

// From now on a later start's request brings `window` (or the dialog it is
// showing) to the front.
void comeToFrontOnRequest(QWidget& window);

}  // namespace srednee::ui
