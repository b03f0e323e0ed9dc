#pragma once
// Keeps a window of fixed size where the pupil can reach it: placed on a
// screen at the start, and when the screens change (a resolution change, a
// monitor plugged in or out, a panel that grows) drawn smaller where it no
// longer fits, and placed again wherever it no longer lies inside one work
// area.

#include <QMargins>
#include <QSize>

#include <functional>
#include <optional>

class QScreen;
class QWidget;

namespace srednee::ui {

// Centres the window (not yet shown) in the screen's work area; with the
// frame known (in device pixels, as the window manager told it) the frame
// is centred with it, so that a window that only just fits has its title
// bar on the screen too. Always inside the screen (placement.h).
void placeOnScreen(QWidget& window, const QScreen& screen, const std::optional<QMargins>& frame);

// How a window that draws itself at a drawing scale of its own
// (ui/widgets/drawing_scale.h) is fitted to a screen that changed.
struct Refitting {
  QSize client;    // the window's size in the layout's pixels
  qreal zoom = 1;  // the drawing scale it started at, and the largest
  // Its frame in device pixels as looked up at the start, for when the
  // window's own is not known.
  std::optional<QMargins> frame;
  std::function<void(qreal)> drawAt;  // draws the windows at another scale
};

// From now on, whenever a screen is added or removed or changes its size or
// work area: with `refitting`, the window drawn at the largest drawing
// scale up to the one it started at at which it fits, with its frame, the
// work area of the screen it is on (the primary one where it is on none),
// in whole percent of Qt's scale times it, down to kSmallestScale
// (display_scale.h); smaller only where it no longer fits, larger again
// only where it was made smaller. Then it is placed again on that screen
// if its frame no longer lies inside a work area, and so is each of its
// dialogs that is up.
void keepInReach(QWidget& window, std::optional<Refitting> refitting = std::nullopt);

}  // namespace srednee::ui
