#include "ui/platform/x11_watch.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#if QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#include "ui/platform/x11_protocol.h"
#endif

namespace srednee::ui {

#if QT_CONFIG(xcb)

namespace {

xcb_connection_t* x11Connection() {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

// Whether `id` is the X window of one of the program's windows as Qt holds
// it now. A window Qt destroyed itself has no platform window any more by
// the time its DestroyNotify arrives, so only a foreign destruction matches.
bool isOurLiveWindow(xcb_window_t id) {
  const QWindowList windows = QGuiApplication::allWindows();
  for (QWindow* w : windows) {
    if (w->handle() && w->winId() == id) return true;
  }
  return false;
}

class X11Watch : public QAbstractNativeEventFilter {
 public:
  std::function<void()> lost;
  QPointer<QWidget> onTopWindow;

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7f) {
      case XCB_DESTROY_NOTIFY: {
        const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
        if (lost && isOurLiveWindow(destroyed->window)) lost();
        break;
      }
      case XCB_REPARENT_NOTIFY: {
        // A window manager that takes a window reparents it into its frame;
        // one that ends gives it back to the root.
        const auto* reparented = static_cast<const xcb_reparent_notify_event_t*>(message);
        QWidget* window = onTopWindow.data();
        if (window && window->windowHandle() && window->windowHandle()->handle() &&
            window->windowHandle()->winId() == reparented->window) {
          // After Qt has taken in the reparenting itself.
          QTimer::singleShot(0, window, [window] { tellStaysOnTop(*window); });
        }
        break;
      }
      default:
        break;
    }
    return false;
  }

  // The request a client sends to change a shown window's state (EWMH
  // _NET_WM_STATE), for stay-on-top as Qt's window flags have it now.
  static void tellStaysOnTop(QWidget& window) {
    xcb_connection_t* c = x11Connection();
    QWindow* handle = window.windowHandle();
    if (!c || !handle || !handle->handle() || !window.isVisible()) return;
    const auto id = static_cast<xcb_window_t>(handle->winId());
    x11::Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr), &std::free);
    if (!geometry) return;
    const bool onTop = window.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    x11::askWindowManager(c, geometry->root, id, x11::atom(c, "_NET_WM_STATE"),
                          {onTop ? 1u : 0u,  // add or remove
                           x11::atom(c, "_NET_WM_STATE_ABOVE"),
                           x11::atom(c, "_NET_WM_STATE_STAYS_ON_TOP"), 1u});  // from an application
  }
};

X11Watch* watch() {
  static X11Watch* installed = nullptr;
  if (!installed && x11Connection()) {
    installed = new X11Watch;  // lives as long as the program
    qApp->installNativeEventFilter(installed);
  }
  return installed;
}

}  // namespace

void watchForeignDestruction(std::function<void()> lost) {
  if (X11Watch* w = watch()) w->lost = std::move(lost);
}

void keepStaysOnTopAcrossWindowManagers(QWidget& window) {
  if (X11Watch* w = watch()) w->onTopWindow = &window;
}

#else

// Without X11 there is nothing of the kind to watch.
void watchForeignDestruction(std::function<void()>) {}
void keepStaysOnTopAcrossWindowManagers(QWidget&) {}

#endif

}  // namespace srednee::ui
