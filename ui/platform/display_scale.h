#pragma once
// How large the drill is drawn. Qt draws every window at one scale: the
// desktop's (Xft.dpi, 120 for the usual "125 %") times QT_SCALE_FACTOR, the
// user's own choice. The window has a fixed size, so on a laptop or a
// projector that scale can make it larger than the screen, with «начинаем»
// out of reach. The program keeps that scale where the main window, with
// the frame the window manager puts round it, fits the screen's work area
// (the screen less its panels); where it does not, it takes the largest
// scale that fits, in whole percent, down to kSmallestScale, below which
// text is too small to read. Qt 6.4 draws widgets at no scale below 1: its
// painter takes a device pixel ratio under 1 as 1 while the window and the
// clipping shrink, so every control comes out cut, and some not at all.
// Below 1 Qt is kept at 1 and the windows draw themselves smaller
// (ui/widgets/drawing_scale.h). On a screen too small for the window even
// at the smallest scale the window is drawn at that scale, and placed with
// its title bar on the screen (ui/platform/placement.h).

#include <QByteArray>
#include <QMargins>
#include <QSize>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <optional>

namespace srednee::ui {

constexpr qreal kSmallestScale = 0.6;
// The smallest scale Qt itself draws at.
constexpr qreal kSmallestQtScale = 1;

// The scale to draw at. `wanted` is the scale Qt computed (the desktop's
// times QT_SCALE_FACTOR); `client` the window's size in logical pixels;
// `workArea` and `frame` in device pixels, as the screen and the window
// manager count them. A window at scale s is qRound(client * s) device
// pixels, as Qt makes it. Never below kSmallestScale; above it, never
// above `wanted`.
qreal fittingScale(qreal wanted, QSize client, QSize workArea, QMargins frame);

// Whether the window at this scale, with its frame, fits the work area;
// without overflow for any frame.
bool fitsAt(QSize client, qreal scale, QSize workArea, QMargins frame);

// The drawing scale (ui/widgets/drawing_scale.h) at which a window of
// `client` size in the layout's pixels, drawn by Qt at `qtScale`, fits with
// its frame; `workArea` and `frame` in device pixels. By the same rule as
// fittingScale: `largest` where it fits there; otherwise Qt's scale times
// it in whole percent, as large as fits, but never below kSmallestScale.
// The window is qRound(client * zoom) logical pixels, as the windows round
// their layout, and Qt rounds that again to device pixels.
qreal fittingZoom(qreal qtScale, qreal largest, QSize client, QSize workArea, QMargins frame);

// A frame as a window manager reported it, in device pixels (left, right,
// top, bottom as _NET_FRAME_EXTENTS has them); nothing where a side is
// larger than the screen it would lie on: a window manager that says so is
// not to be believed.
std::optional<QMargins> checkedFrame(quint32 left, quint32 right, quint32 top, quint32 bottom,
                                     QSize screen);

// QT_SCALE_FACTOR as the user wrote it. `value` is what Qt is to be given
// (unset when the setting is not a scale), `complaint` the one line that
// says why a setting is ignored.
struct ScaleSetting {
  std::optional<qreal> value;
  QString complaint;
};
// A finite number above 0, with a point or (as a Russian desktop writes
// it) a comma.
ScaleSetting readScaleSetting(const std::optional<QByteArray>& text);

// What the program runs at, worked out on the running application's
// primary screen.
struct ScaleChoice {
  qreal current = 1;  // the scale of the application it was worked out in
  qreal wanted = 1;   // the desktop's scale times the user's setting
  qreal chosen = 1;   // what the drill is drawn at: by Qt, and below 1 by itself
  // Even at the smallest scale the window and its frame are larger than the
  // work area.
  bool belowSmallest = false;
  // The main window's frame in device pixels, as the window manager reported
  // it for a window like the main one; looked up only where the window
  // might not fit.
  std::optional<QMargins> frame;

  // The scale Qt is to draw at, and the windows' own below it.
  qreal qtScale() const { return std::max(chosen, kSmallestQtScale); }
  qreal zoom() const { return chosen / qtScale(); }
  bool changesQtScale() const { return !qFuzzyCompare(current, qtScale()); }
  // The value of QT_SCALE_FACTOR that makes Qt draw at qtScale() where it
  // drew at `current` with `setting`: Qt multiplies it with the desktop's
  // scale.
  qreal scaleFactorSetting(qreal setting) const { return setting * qtScale() / current; }
};

// Needs the application object, made with `userSetting` as QT_SCALE_FACTOR
// (the user's, or 1 where Qt was kept from a setting too large to make
// windows at). Where the window might not fit at that scale, it asks the
// window manager for the frame of a window with the main window's flags
// (X11 only: a window manager that cannot tell, and other platforms, get a
// frame guessed large enough for the usual title bars).
ScaleChoice chooseScale(QSize client, Qt::WindowFlags flags, qreal userSetting = 1);

}  // namespace srednee::ui
