#include "ui/platform/desktop_dpi.h"

#include <QGuiApplication>
#include <QList>

#if QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>

#include "ui/platform/x11_protocol.h"
#endif

namespace srednee::ui {

DpiSetting readDpiSetting(const char* name, const QByteArray& text) {
  bool ok = false;
  const int dpi = text.trimmed().toInt(&ok);
  if (ok && dpi >= kSmallestDpi && dpi <= kLargestDpi) return {};
  return {false, QString("srednee: %1 %2 is no screen's resolution (a whole number of dots per "
                         "inch from %3 to %4); ignored, the drill is drawn at %5 dpi")
                     .arg(QString::fromLatin1(name), QString::fromLocal8Bit(text.trimmed()))
                     .arg(kSmallestDpi)
                     .arg(kLargestDpi)
                     .arg(kPlainDpi)};
}

std::optional<QByteArray> xftDpiIn(const QByteArray& resources) {
  std::optional<QByteArray> found;
  for (const QByteArray& line : resources.split('\n')) {
    if (line.startsWith("Xft.dpi:")) found = line.mid(8).trimmed();
  }
  return found;
}

std::optional<QByteArray> desktopXftDpi() {
#if QT_CONFIG(xcb)
  // The offscreen platform offers the X11 interface too, with no connection.
  if (!qGuiApp || QGuiApplication::platformName() != u"xcb") return {};
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (!c) return {};
  // The first screen's root, where Qt reads the resources.
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  x11::Reply<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(
          c, xcb_get_property(c, 0, root, XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, 1 << 20),
          nullptr),
      &std::free);
  if (!reply || reply->format != 8) return {};
  return xftDpiIn(QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                             xcb_get_property_value_length(reply.get())));
#else
  return {};
#endif
}

}  // namespace srednee::ui
