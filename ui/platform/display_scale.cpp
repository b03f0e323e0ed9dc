#include "ui/platform/display_scale.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QWindow>

#if QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#include "ui/platform/x11_protocol.h"
#endif

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace srednee::ui {

namespace {

// Where nobody can say how large the frame is: room for a title bar of the
// usual desktops at their double size, and a border.
constexpr QMargins kGuessedFrame(8, 48, 8, 8);

bool fits(QSize client, qreal scale, QSize workArea, QMargins frame) {
  const QSize window = client * scale;  // rounded, as Qt sizes a window
  return window.width() + frame.left() + frame.right() <= workArea.width() &&
         window.height() + frame.top() + frame.bottom() <= workArea.height();
}

#if QT_CONFIG(xcb)

using x11::atom;

// The 32-bit values of a window's property (empty when it has none).
std::vector<quint32> cardinals(xcb_connection_t* c, xcb_window_t window, xcb_atom_t property,
                               xcb_atom_t type) {
  x11::Reply<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 1024), nullptr),
      &std::free);
  if (!reply || reply->format != 32 || reply->type != type) return {};
  const auto* values = static_cast<const quint32*>(xcb_get_property_value(reply.get()));
  return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

// The frame the window manager would put round a window with these flags:
// asked for with _NET_REQUEST_FRAME_EXTENTS on a window that is made but
// never shown, as toolkits do before they place a window. No window
// manager: no frame. One that cannot tell, or does not answer within two
// seconds (a busy machine makes it slow; one that advertises the request
// answers it): nothing.
std::optional<QMargins> frameFromWindowManager(xcb_connection_t* c, QSize size,
                                               Qt::WindowFlags flags) {
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const xcb_atom_t supported = atom(c, "_NET_SUPPORTED");
  const xcb_atom_t request = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
  const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
  const std::vector<quint32> check =
      cardinals(c, root, atom(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
  if (check.empty()) return QMargins();
  const std::vector<quint32> features = cardinals(c, root, supported, XCB_ATOM_ATOM);
  if (std::find(features.begin(), features.end(), request) == features.end()) return {};

  // Of a fixed size like the main window: a window manager gives a window
  // that can be resized a grip along its bottom.
  QWindow probe;
  probe.setFlags(flags);
  probe.resize(size);
  probe.setMinimumSize(size);
  probe.setMaximumSize(size);
  probe.create();
  const auto window = static_cast<xcb_window_t>(probe.winId());
  x11::askWindowManager(c, root, window, request);
  QElapsedTimer waited;
  waited.start();
  do {
    // _NET_FRAME_EXTENTS: left, right, top, bottom.
    const std::vector<quint32> e = cardinals(c, window, extents, XCB_ATOM_CARDINAL);
    if (e.size() == 4) {
      return QMargins(static_cast<int>(e[0]), static_cast<int>(e[2]), static_cast<int>(e[1]),
                      static_cast<int>(e[3]));
    }
    QThread::msleep(2);
  } while (waited.elapsed() < 2000);
  return {};
}

#endif

QMargins frameOf(QSize size, Qt::WindowFlags flags) {
  const QString platform = QGuiApplication::platformName();
  if (platform == "offscreen" || platform == "minimal") return {};
#if QT_CONFIG(xcb)
  if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
    return frameFromWindowManager(x11->connection(), size, flags).value_or(kGuessedFrame);
  }
#else
  Q_UNUSED(size);
  Q_UNUSED(flags);
#endif
  return kGuessedFrame;
}

}  // namespace

qreal fittingScale(qreal wanted, QSize client, QSize workArea, QMargins frame) {
  if (fits(client, wanted, workArea, frame)) return wanted;
  const qreal room =
      std::min(qreal(workArea.width() - frame.left() - frame.right()) / client.width(),
               qreal(workArea.height() - frame.top() - frame.bottom()) / client.height());
  // Whole percent; the small allowance keeps 1.15 from being read as 1.1499.
  int percent = static_cast<int>(std::floor(room * 100 + 1e-6));
  while (percent > 100 && !fits(client, percent / qreal(100), workArea, frame)) --percent;
  // Never below 1 (nor above a smaller scale the user asked for).
  return std::max(percent / qreal(100), std::min(wanted, qreal(1)));
}

qreal scaleFactorSetting() {
  bool ok = false;
  const double value = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&ok);
  return ok ? value : 1;
}

ScaleChoice chooseScale(QSize client, Qt::WindowFlags flags) {
  ScaleChoice choice;
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return choice;
  choice.wanted = choice.chosen = screen->devicePixelRatio();
  // At 1 and below there is nothing to give back.
  if (choice.wanted <= 1) return choice;
  // The work area in device pixels. Qt gives it in logical pixels, each
  // side rounded; half a logical pixel less keeps the window inside.
  const QSizeF logical = QSizeF(screen->availableGeometry().size()) - QSizeF(0.5, 0.5);
  const QSize workArea(static_cast<int>(logical.width() * choice.wanted),
                       static_cast<int>(logical.height() * choice.wanted));
  choice.frame = frameOf(client, flags);
  choice.chosen = fittingScale(choice.wanted, client, workArea, *choice.frame);
  return choice;
}

}  // namespace srednee::ui
