#include "ui/platform/window_reach.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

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

// The screen that holds the window's centre; the primary one where none does.
QScreen* screenOf(const QWidget& window) {
  const QPoint centre = window.frameGeometry().center();
  for (QScreen* s : QGuiApplication::screens()) {
    if (s->geometry().contains(centre)) return s;
  }
  return QGuiApplication::primaryScreen();
}

void placeAgainIfOutOfReach(QWidget& window) {
  if (!window.isVisible()) return;
  const QRect outer = window.frameGeometry();
  if (liesInsideOneOf(outer, workAreas())) return;
  const QScreen* screen = screenOf(window);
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

void keepInReach(QWidget& window) {
  QPointer<QWidget> guarded(&window);
  // Once the screens have settled: a change comes as several signals, and
  // Qt updates the work area after the geometry.
  auto* pending = new QTimer(&window);
  pending->setSingleShot(true);
  pending->setInterval(100);
  QObject::connect(pending, &QTimer::timeout, &window, [guarded] {
    if (guarded) placeAgainIfOutOfReach(*guarded);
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
