#include "ui/platform/window_reach.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QtMath>

#include <algorithm>

#include "ui/platform/display_scale.h"
#include "ui/platform/placement.h"

namespace srednee::ui {

namespace {

QList<QRect> workAreas() {
  QList<QRect> areas;
  for (const QScreen* s : QGuiApplication::screens()) {
    areas << checkedWorkArea(s->availableGeometry(), s->geometry());
  }
  return areas;
}

// The window with its frame. Qt works the frame out from the window
// manager's frame window, and now and then comes out with one smaller than
// the window it holds (the dialog's as 1 x 1 at its corner, under openbox,
// for good): a frame never lies inside its window.
QRect outerOf(const QWidget& window) { return window.frameGeometry().united(window.geometry()); }

// The screen that holds the window's centre; the primary one where none does.
QScreen* screenOf(const QWidget& window) {
  const QPoint centre = outerOf(window).center();
  for (QScreen* s : QGuiApplication::screens()) {
    if (s->geometry().contains(centre)) return s;
  }
  return QGuiApplication::primaryScreen();
}

// The window's frame, from where Qt has it, in device pixels: rounded up.
QMargins frameInDevicePixels(const QWidget& window, qreal ratio) {
  const QRect outer = outerOf(window), client = window.geometry();
  const auto device = [ratio](int logical) { return qCeil(logical * ratio); };
  return {device(client.left() - outer.left()), device(client.top() - outer.top()),
          device(outer.right() - client.right()), device(outer.bottom() - client.bottom())};
}

// The drawing scale at which the window fits the screen it is on now.
// `frame` is the largest frame seen so far, side by side: while a window
// manager takes in a changed screen, Qt can read a window's frame as none.
qreal fittingZoomNow(const QWidget& window, const Refitting& refitting, qreal now,
                     QMargins& frame) {
  const QScreen* screen = screenOf(window);
  if (!screen) return now;
  const qreal ratio = screen->devicePixelRatio();
  // In device pixels, as the start counts it (display_scale.cpp).
  const QSizeF logical =
      QSizeF(checkedWorkArea(screen->availableGeometry(), screen->geometry()).size()) -
      QSizeF(0.5, 0.5);
  const QSize workArea(static_cast<int>(logical.width() * ratio),
                       static_cast<int>(logical.height() * ratio));
  const QMargins seen = frameInDevicePixels(window, ratio);
  frame = QMargins(std::max(frame.left(), seen.left()), std::max(frame.top(), seen.top()),
                   std::max(frame.right(), seen.right()), std::max(frame.bottom(), seen.bottom()));
  const qreal best = fittingZoom(ratio, refitting.zoom, refitting.client, workArea, frame);
  const QSize drawn(qRound(refitting.client.width() * now),
                    qRound(refitting.client.height() * now));
  return fitsAt(drawn, ratio, workArea, frame) ? std::max(now, best) : best;
}

// On `screen`, where it lies inside no work area.
void placeAgainIfOutOfReach(QWidget& window, const QScreen* screen) {
  if (!window.isVisible()) return;
  const QRect outer = outerOf(window);
  if (liesInsideOneOf(outer, workAreas())) return;
  if (!screen) return;
  const QRect client = window.geometry();
  const QMargins frame(client.left() - outer.left(), client.top() - outer.top(),
                       outer.right() - client.right(), outer.bottom() - client.bottom());
  const QPoint origin =
      placedClientOrigin(client.size(), frame, screen->availableGeometry(), screen->geometry());
  // A shown window is moved by its frame's corner.
  window.move(origin - QPoint(frame.left(), frame.top()));
}

}  // namespace

void placeOnScreen(QWidget& window, const QScreen& screen, const std::optional<QMargins>& frame) {
  if (!frame) {
    window.move(placedClientOrigin(window.size(), QMargins(), screen.availableGeometry(),
                                   screen.geometry()));
    return;
  }
  const qreal ratio = screen.devicePixelRatio();
  const QMargins logical(qRound(frame->left() / ratio), qRound(frame->top() / ratio),
                         qRound(frame->right() / ratio), qRound(frame->bottom() / ratio));
  // Made first, the window takes its position as that of its client area,
  // inside the frame, whatever the window manager's reading of a position
  // given before.
  window.winId();
  window.move(
      placedClientOrigin(window.size(), logical, screen.availableGeometry(), screen.geometry()));
}

void keepInReach(QWidget& window, std::optional<Refitting> refitting) {
  QPointer<QWidget> guarded(&window);
  // Once the screens have settled: a change comes as several signals, and
  // Qt updates the work area after the geometry.
  auto* pending = new QTimer(&window);
  pending->setSingleShot(true);
  pending->setInterval(100);
  QObject::connect(
      pending, &QTimer::timeout, &window,
      [guarded, pending, refitting, zoom = refitting ? refitting->zoom : 1,
       frame = refitting ? refitting->frame.value_or(QMargins()) : QMargins()]() mutable {
        if (!guarded || !guarded->isVisible()) return;
        if (refitting) {
          const qreal fitting = fittingZoomNow(*guarded, *refitting, zoom, frame);
          if (fitting != zoom) {
            refitting->drawAt(zoom = fitting);
            // Looked at again once the window manager has taken in the
            // new size: a frame read as none meanwhile is read again.
            pending->start();
          }
        }
        const QScreen* screen = screenOf(*guarded);
        placeAgainIfOutOfReach(*guarded, screen);
        // A dialog that is up goes to the window's screen.
        for (QWidget* w : guarded->findChildren<QWidget*>()) {
          if (w->isWindow()) placeAgainIfOutOfReach(*w, screen);
        }
      });
  const auto watch = [pending](QScreen* screen) {
    QObject::connect(screen, &QScreen::geometryChanged, pending, qOverload<>(&QTimer::start));
    QObject::connect(screen, &QScreen::availableGeometryChanged, pending,
                     qOverload<>(&QTimer::start));
  };
  for (QScreen* s : QGuiApplication::screens()) watch(s);
  QObject::connect(qApp, &QGuiApplication::screenAdded, pending, [pending, watch](QScreen* s) {
    watch(s);
    pending->start();
  });
  QObject::connect(qApp, &QGuiApplication::screenRemoved, pending, qOverload<>(&QTimer::start));
}

}  // namespace srednee::ui
