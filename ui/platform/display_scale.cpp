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

#include "ui/platform/placement.h"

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
// answers it), or tells a frame larger than the screen: nothing.
std::optional<QMargins> frameFromWindowManager(xcb_connection_t* c, QSize size,
                                               Qt::WindowFlags flags, QSize screen) {
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const xcb_atom_t supported = atom(c, "_NET_SUPPORTED");
  const xcb_atom_t request = atom(c, "_NET_REQUEST_FRAME_EXTENTS");
  const xcb_atom_t extents = atom(c, "_NET_FRAME_EXTENTS");
  const std::vector<quint32> check =
      cardinals(c, root, atom(c, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
  if (check.empty()) {
    // A window manager of old (twm) says nothing of itself, but it is there
    // when some client takes the root window's substructure redirection.
    x11::Reply<xcb_get_window_attributes_reply_t> rootAttributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, root), nullptr),
        &std::free);
    const bool managed =
        rootAttributes && (rootAttributes->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT);
    return managed ? std::nullopt : std::optional(QMargins());
  }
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
    if (e.size() == 4) return checkedFrame(e[0], e[1], e[2], e[3], screen);
    QThread::msleep(2);
  } while (waited.elapsed() < 2000);
  return {};
}

#endif

QMargins frameOf(QSize size, Qt::WindowFlags flags, QSize screen) {
  const QString platform = QGuiApplication::platformName();
  if (platform == "offscreen" || platform == "minimal") return {};
#if QT_CONFIG(xcb)
  if (auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()) {
    return frameFromWindowManager(x11->connection(), size, flags, screen).value_or(kGuessedFrame);
  }
#else
  Q_UNUSED(size);
  Q_UNUSED(flags);
  Q_UNUSED(screen);
#endif
  return kGuessedFrame;
}

}  // namespace

bool fitsAt(QSize client, qreal scale, QSize workArea, QMargins frame) {
  // Rounded, as Qt sizes a window; in 64 bits and doubles, so that neither
  // a scale of 1e9 nor a frame side of INT_MAX overflows.
  const double width = std::round(client.width() * scale),
               height = std::round(client.height() * scale);
  return width + frame.left() + frame.right() <= workArea.width() &&
         height + frame.top() + frame.bottom() <= workArea.height();
}

qreal fittingScale(qreal wanted, QSize client, QSize workArea, QMargins frame) {
  const qreal asked = std::max(wanted, kSmallestScale);
  if (fitsAt(client, asked, workArea, frame)) return asked;
  const qreal room =
      std::min(qreal(qint64(workArea.width()) - frame.left() - frame.right()) / client.width(),
               qreal(qint64(workArea.height()) - frame.top() - frame.bottom()) / client.height());
  const int floor = qRound(kSmallestScale * 100);
  // Whole percent; the small allowance keeps 1.15 from being read as 1.1499.
  int percent = static_cast<int>(
      std::clamp(std::floor(room * 100 + 1e-6), qreal(floor), std::floor(asked * 100)));
  while (percent > floor && !fitsAt(client, percent / qreal(100), workArea, frame)) --percent;
  return percent / qreal(100);
}

qreal fittingZoom(qreal qtScale, qreal largest, QSize client, QSize workArea, QMargins frame) {
  const auto fits = [&](qreal zoom) {
    const QSize logical(qRound(client.width() * zoom), qRound(client.height() * zoom));
    return fitsAt(logical, qtScale, workArea, frame);
  };
  if (fits(largest)) return largest;
  const int floor = qRound(kSmallestScale * 100);
  int percent = qRound(fittingScale(qtScale * largest, client, workArea, frame) * 100);
  while (percent > floor && !fits(percent / qreal(100) / qtScale)) --percent;
  return percent / qreal(100) / qtScale;
}

std::optional<QMargins> checkedFrame(quint32 left, quint32 right, quint32 top, quint32 bottom,
                                     QSize screen) {
  const auto w = static_cast<quint32>(std::max(0, screen.width()));
  const auto h = static_cast<quint32>(std::max(0, screen.height()));
  // Unsigned: what a window manager meant as negative is larger than any
  // screen here.
  if (left > w || right > w || top > h || bottom > h) return std::nullopt;
  return QMargins(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right),
                  static_cast<int>(bottom));
}

ScaleSetting readScaleSetting(const std::optional<QByteArray>& text) {
  if (!text || text->trimmed().isEmpty()) return {};
  QByteArray number = text->trimmed();
  // A comma as the decimal separator, as the user's regional settings write it.
  if (number.count(',') == 1 && !number.contains('.')) number.replace(',', '.');
  bool ok = false;
  const double value = number.toDouble(&ok);
  if (ok && std::isfinite(value) && value > 0) return {value, {}};
  return {std::nullopt, QString("srednee: QT_SCALE_FACTOR=%1 is not a scale (a number above 0); "
                                "ignored")
                            .arg(QString::fromLocal8Bit(*text))};
}

ScaleChoice chooseScale(QSize client, Qt::WindowFlags flags, qreal userSetting) {
  ScaleChoice choice;
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return choice;
  choice.current = screen->devicePixelRatio();
  choice.wanted = choice.current * userSetting;
  // The work area in device pixels. Qt gives it in logical pixels, each
  // side rounded; half a logical pixel less keeps the window inside.
  const QSizeF logical =
      QSizeF(checkedWorkArea(screen->availableGeometry(), screen->geometry()).size()) -
      QSizeF(0.5, 0.5);
  const QSize workArea(static_cast<int>(logical.width() * choice.current),
                       static_cast<int>(logical.height() * choice.current));
  const QSize device = screen->geometry().size() * choice.current;
  // Where even a large frame leaves room, the window manager need not be
  // asked (which takes a moment).
  if (choice.wanted >= kSmallestScale && fitsAt(client, choice.wanted, workArea, kGuessedFrame)) {
    choice.chosen = choice.wanted;
    return choice;
  }
  choice.frame = frameOf(client, flags, device);
  choice.chosen = fittingScale(choice.wanted, client, workArea, *choice.frame);
  choice.belowSmallest = !fitsAt(client, choice.chosen, workArea, *choice.frame);
  return choice;
}

}  // namespace srednee::ui
