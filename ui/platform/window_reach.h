#pragma once
// Keeps a window of fixed size where the pupil can reach it: placed on a
// screen at the start, and placed again when the screens change (a
// resolution change, a monitor plugged in or out, a panel that grows)
// wherever the window no longer lies inside one work area.

#include <QMargins>

#include <optional>

class QScreen;
class QWidget;

namespace srednee::ui {

// Centres the window (not yet shown) in the screen's work area; with the
// frame known (in device pixels, as the window manager told it) the frame
// is centred with it, so that a window that only just fits has its title
// bar on the screen too. Always inside the screen (ui/placement.h).
void placeOnScreen(QWidget& window, const QScreen& screen, const std::optional<QMargins>& frame);

// From now on, whenever a screen is added or removed or changes its size or
// work area, the window is placed again on the screen it is on (the primary
// one where it is on none) if its frame no longer lies inside a work area.
void keepInReach(QWidget& window);

}  // namespace srednee::ui
