#pragma once
// Where a window of fixed size goes on a screen: centred in the work area
// (the screen less its panels), frame and all, and wherever the work area
// is too small for it, or is not to be believed, still inside the screen,
// title bar first.

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

namespace srednee::ui {

// The work area to go by: the part of the one given that lies on the
// screen; the whole screen where that is less than half the screen either
// way (an empty or negative work area, a pixel, one beside the screen).
QRect checkedWorkArea(const QRect& workArea, const QRect& screen);

// The position of the window's client area (its top-left corner) for a
// client of `client` size inside `frame`; all in the same pixels. The
// frame is centred in the checked work area where it fits there, and then
// moved inside the screen as far as it goes: a window larger than the
// screen keeps its top-left corner, with the title bar, on it.
QPoint placedClientOrigin(QSize client, const QMargins& frame, const QRect& workArea,
                          const QRect& screen);

// Whether the window, whose frame takes `outer` on the desktop, lies
// entirely inside one of the work areas.
bool liesInsideOneOf(const QRect& outer, const QList<QRect>& workAreas);

}  // namespace srednee::ui
