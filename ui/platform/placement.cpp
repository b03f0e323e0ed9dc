#include "ui/platform/placement.h"

#include <QList>

#include <algorithm>

namespace srednee::ui {

namespace {

// The start of a span of `length` centred in [start, start + room), then
// kept inside [limitStart, limitStart + limitRoom) where it fits, at
// limitStart where it does not. In 64 bits: frames may be anything up to
// INT_MAX.
qint64 placedSpan(qint64 length, qint64 start, qint64 room, qint64 limitStart, qint64 limitRoom) {
  qint64 at = start + std::max<qint64>(0, (room - length) / 2);
  at = std::min(at, limitStart + limitRoom - length);
  return std::max(at, limitStart);
}

}  // namespace

QRect checkedWorkArea(const QRect& workArea, const QRect& screen) {
  // Clipped, not refused, where it reaches beyond the screen: Qt rounds
  // both to logical pixels on its own, which can put an edge one pixel out.
  if (workArea.isEmpty()) return screen;
  const QRect onScreen = workArea.intersected(screen);
  // Panels take an edge of the screen, never half of it: a work area of a
  // pixel or a strip (a _NET_WORKAREA written wrong) says nothing.
  const bool plausible = onScreen.width() >= (screen.width() + 1) / 2 &&
                         onScreen.height() >= (screen.height() + 1) / 2;
  return plausible ? onScreen : screen;
}

QPoint placedClientOrigin(QSize client, const QMargins& frame, const QRect& workArea,
                          const QRect& screen) {
  const QRect area = checkedWorkArea(workArea, screen);
  const qint64 outerWidth = qint64(client.width()) + frame.left() + frame.right();
  const qint64 outerHeight = qint64(client.height()) + frame.top() + frame.bottom();
  const qint64 x = placedSpan(outerWidth, area.x(), area.width(), screen.x(), screen.width());
  const qint64 y = placedSpan(outerHeight, area.y(), area.height(), screen.y(), screen.height());
  return {static_cast<int>(std::clamp<qint64>(x + frame.left(), INT_MIN, INT_MAX)),
          static_cast<int>(std::clamp<qint64>(y + frame.top(), INT_MIN, INT_MAX))};
}

bool liesInsideOneOf(const QRect& outer, const QList<QRect>& workAreas) {
  return std::any_of(workAreas.begin(), workAreas.end(),
                     [&](const QRect& area) { return area.contains(outer); });
}

}  // namespace srednee::ui
