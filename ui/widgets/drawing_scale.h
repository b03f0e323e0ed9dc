#pragma once
// The windows' own drawing scale, for screens too small for them even at
// Qt's scale 1 (a 1024 x 600 netbook, an 800 x 600 projector). Qt 6.4 cannot
// draw widgets smaller: at a device pixel ratio below 1 its painter draws as
// at 1 while the window and its clipping shrink, so every control comes out
// cut. There Qt stays at 1 and the windows make themselves smaller: every
// geometry and font size they are made with goes through scaled(), and the
// pictures are drawn at their boxes' scaled size. Lines of one pixel stay
// one pixel. Set before the windows are made; set again while they are
// up (a screen changed to one too small for them), each window draws
// itself again at it (layout_units.h). At 1, as it is unless set, every
// figure is the one given.

#include <QRect>
#include <QSize>
#include <QtGlobal>

namespace srednee::ui {

namespace detail {
inline qreal drawingScaleValue = 1;
}

inline void setDrawingScale(qreal scale) { detail::drawingScaleValue = scale; }
inline qreal drawingScale() { return detail::drawingScaleValue; }

// Rounded to the nearest pixel, as Qt rounds a window's size at its scale.
inline int scaled(int logical) { return qRound(logical * drawingScale()); }
inline QSize scaled(QSize logical) { return {scaled(logical.width()), scaled(logical.height())}; }
// By its edges, each rounded: controls that touch in the layout still
// touch, and none overlaps the next by a rounded pixel.
inline QRect scaled(const QRect& logical) {
  return QRect(QPoint(scaled(logical.left()), scaled(logical.top())),
               QPoint(scaled(logical.left() + logical.width()) - 1,
                      scaled(logical.top() + logical.height()) - 1));
}

}  // namespace srednee::ui
