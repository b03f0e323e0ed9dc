#pragma once
// How large the drill is drawn. Qt draws every window at one scale: the
// desktop's (Xft.dpi, 120 for the usual "125 %") times QT_SCALE_FACTOR, the
// user's own choice. The window has a fixed size, so on a laptop or a
// projector that scale can make it larger than the screen, with «начинаем»
// out of reach. The program keeps that scale where the main window, with
// the frame the window manager puts round it, fits the screen's work area
// (the screen less its panels); where it does not, it takes the largest
// scale that fits, in whole percent, but never less than 1: below that the
// layout's text would be smaller than it was made for.

#include <QMargins>
#include <QSize>
#include <QtGlobal>

#include <optional>

namespace srednee::ui {

// The scale to draw at. `wanted` is the scale Qt computed (the desktop's
// times QT_SCALE_FACTOR); `client` the window's size in logical pixels;
// `workArea` and `frame` in device pixels, as the screen and the window
// manager count them. A window at scale s is qRound(client * s) device
// pixels, as Qt makes it.
qreal fittingScale(qreal wanted, QSize client, QSize workArea, QMargins frame);

// What the program runs at, worked out on the running application's
// primary screen.
struct ScaleChoice {
  qreal wanted = 1;  // Qt's scale for the screen, as the application started
  qreal chosen = 1;  // what the drill is drawn at
  // The main window's frame in device pixels, as the window manager reported
  // it for a window like the main one; not looked up at scale 1.
  std::optional<QMargins> frame;

  bool changesQtScale() const { return !qFuzzyCompare(wanted, chosen); }
  // The value of QT_SCALE_FACTOR that makes Qt draw at `chosen`: Qt
  // multiplies it with the desktop's scale.
  qreal scaleFactorSetting(qreal current) const { return current * chosen / wanted; }
};

// Needs the application object. Above scale 1 it asks the window manager
// for the frame of a window with the main window's flags (X11 only: a
// window manager that cannot tell, and other platforms, get a frame
// guessed large enough for the usual title bars).
ScaleChoice chooseScale(QSize client, Qt::WindowFlags flags);

// What QT_SCALE_FACTOR says, read as Qt reads it (1 when unset or not a
// number).
qreal scaleFactorSetting();

}  // namespace srednee::ui
