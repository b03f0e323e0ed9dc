#include "ui/platform/x11_watch.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>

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

// Whether `id` is the X window of one of the program's windows that Qt
// shows: one Qt hid itself is not shown again.
bool isOurShownWindow(xcb_window_t id) {
  const QWindowList windows = QGuiApplication::allWindows();
  for (QWindow* w : windows) {
    if (w->handle() && w->winId() == id) return w->isVisible();
  }
  return false;
}

// ICCCM's WM_STATE, as a window manager keeps it on the windows in its care:
// 1 normal, 3 iconic (minimised); none or 0 once it has let a window go.
bool inWindowManagersCare(xcb_connection_t* c, xcb_window_t id) {
  const xcb_atom_t wmState = x11::atom(c, "WM_STATE");
  x11::Reply<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(c, xcb_get_property(c, 0, id, wmState, wmState, 0, 1), nullptr),
      &std::free);
  if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4) return false;
  const quint32 state = *static_cast<const quint32*>(xcb_get_property_value(reply.get()));
  return state == 1 || state == 3;
}

// Maps again each of the program's windows that Qt shows but that is
// unmapped and in no window manager's care: another client took it away
// (as `xdotool windowunmap` does). A window a window manager minimised,
// or put on another desktop, stays in its care and is left alone.
void showTakenWindowsAgain() {
  xcb_connection_t* c = x11Connection();
  if (!c) return;
  bool mapped = false;
  const QWindowList windows = QGuiApplication::topLevelWindows();
  for (QWindow* w : windows) {
    if (!w->isVisible() || !w->handle()) continue;
    const auto id = static_cast<xcb_window_t>(w->winId());
    x11::Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr), &std::free);
    if (!attributes || attributes->map_state != XCB_MAP_STATE_UNMAPPED) continue;
    if (inWindowManagersCare(c, id)) continue;
    xcb_map_window(c, id);
    mapped = true;
  }
  if (mapped) xcb_flush(c);
}

// Withdraws each of the program's top-level windows that Qt holds hidden
// but that is mapped: another client mapped it. As ICCCM withdraws a
// window: unmapped, and the window manager told by an UnmapNotify sent to
// the root as well.
void hideShownWindowsAgain() {
  xcb_connection_t* c = x11Connection();
  if (!c) return;
  bool withdrawn = false;
  const QWindowList windows = QGuiApplication::topLevelWindows();
  for (QWindow* w : windows) {
    if (w->isVisible() || !w->handle()) continue;
    const auto id = static_cast<xcb_window_t>(w->winId());
    x11::Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr), &std::free);
    if (!attributes || attributes->map_state == XCB_MAP_STATE_UNMAPPED) continue;
    xcb_unmap_window(c, id);
    x11::Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr), &std::free);
    if (geometry) {
      xcb_unmap_notify_event_t event{};
      event.response_type = XCB_UNMAP_NOTIFY;
      event.event = geometry->root;
      event.window = id;
      xcb_send_event(c, 0, geometry->root,
                     XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                     reinterpret_cast<const char*>(&event));
    }
    withdrawn = true;
  }
  if (withdrawn) xcb_flush(c);
}

// Qt 6 writes WM_NAME, the title that window managers of old read (twm),
// as its UTF-8 bytes typed STRING, which means Latin-1, where the locale
// is not UTF-8: a Russian title then shows as «Ð\x9aÐ¾Ð»…». Retyped
// UTF8_STRING, the same bytes say what they are.
void retypeTitle(xcb_connection_t* c, xcb_window_t id, xcb_atom_t property) {
  x11::Reply<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(c, xcb_get_property(c, 0, id, property, XCB_ATOM_ANY, 0, 4096),
                             nullptr),
      &std::free);
  if (!reply || reply->type != XCB_ATOM_STRING || reply->format != 8) return;
  const QByteArray bytes(static_cast<const char*>(xcb_get_property_value(reply.get())),
                         xcb_get_property_value_length(reply.get()));
  // Plain ASCII reads the same either way; only UTF-8 is retyped.
  const bool ascii = std::all_of(bytes.begin(), bytes.end(), [](char b) { return b >= 0; });
  if (ascii || !QUtf8StringView(bytes).isValidUtf8()) return;
  xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, property, x11::atom(c, "UTF8_STRING"), 8,
                      static_cast<uint32_t>(bytes.size()), bytes.constData());
  xcb_flush(c);
}

xcb_window_t activeWindow(xcb_connection_t* c, xcb_window_t root) {
  const xcb_atom_t active = x11::atom(c, "_NET_ACTIVE_WINDOW");
  x11::Reply<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(c, xcb_get_property(c, 0, root, active, XCB_ATOM_WINDOW, 0, 1),
                             nullptr),
      &std::free);
  if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4) {
    return XCB_WINDOW_NONE;
  }
  return *static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
}

// Some client redirects the root window's substructure, as every window
// manager does.
bool windowManagerRuns(xcb_connection_t* c, xcb_window_t root) {
  x11::Reply<xcb_get_window_attributes_reply_t> attributes(
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, root), nullptr), &std::free);
  return attributes && (attributes->all_event_masks & XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT);
}

// Once window managers have changed: where the keyboard went to nobody or
// to the window manager's own window, and no other program's window is
// active, the dialog while it is up (else `main`) is activated, as a pager
// asks for it (source 2), or given the focus directly where no window
// manager runs. Qt 6.4 never asks for the focus again by itself.
void regainKeyboard(QWidget* main) {
  xcb_connection_t* c = x11Connection();
  QWidget* wanted = QApplication::activeModalWidget();
  if (!wanted || !wanted->isVisible()) wanted = main;
  if (!c || !wanted || !wanted->isVisible() || !wanted->windowHandle() ||
      !wanted->windowHandle()->handle()) {
    return;
  }
  const auto id = static_cast<xcb_window_t>(wanted->windowHandle()->winId());
  x11::Reply<xcb_get_input_focus_reply_t> focus(
      xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr), &std::free);
  if (!focus || isOurLiveWindow(focus->focus)) return;
  x11::Reply<xcb_get_window_attributes_reply_t> attributes(
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, id), nullptr), &std::free);
  if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE) return;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const xcb_window_t active = activeWindow(c, root);
  if (active != XCB_WINDOW_NONE && !isOurLiveWindow(active)) return;
  if (windowManagerRuns(c, root)) {
    x11::askWindowManager(c, root, id, x11::atom(c, "_NET_ACTIVE_WINDOW"),
                          {2, XCB_CURRENT_TIME, 0, 0, 0});
  } else {
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, id, XCB_CURRENT_TIME);
    xcb_flush(c);
  }
}

class X11Watch : public QAbstractNativeEventFilter {
 public:
  std::function<void()> lost;
  QPointer<QWidget> onTopWindow;
  QPointer<QWidget> keyboardWindow;
  bool showAgain = false;
  bool hideAgain = false;

  X11Watch() {
    settled_.setSingleShot(true);
    settled_.setInterval(kSettleMs);
    settled_.callOnTimeout(qApp, showTakenWindowsAgain);
    handedOver_.setSingleShot(true);
    handedOver_.setInterval(kHandOverSettleMs);
    handedOver_.callOnTimeout(qApp, [this] { regainKeyboard(keyboardWindow.data()); });
  }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    switch (event->response_type & 0x7f) {
      case XCB_DESTROY_NOTIFY: {
        const auto* destroyed = static_cast<const xcb_destroy_notify_event_t*>(message);
        if (lost && isOurLiveWindow(destroyed->window)) lost();
        break;
      }
      case XCB_UNMAP_NOTIFY: {
        const auto* unmapped = static_cast<const xcb_unmap_notify_event_t*>(message);
        // After Qt has taken in the unmap itself; a window manager that
        // lets the window go says so by WM_STATE, looked at below.
        if (showAgain && isOurShownWindow(unmapped->window)) {
          QTimer::singleShot(0, qApp, showTakenWindowsAgain);
        }
        break;
      }
      case XCB_MAP_NOTIFY: {
        const auto* mapped = static_cast<const xcb_map_notify_event_t*>(message);
        // Looked at once Qt has taken in whatever came with it: a window
        // it showed and hid again at once is not withdrawn twice.
        if (hideAgain && isOurLiveWindow(mapped->window) && !isOurShownWindow(mapped->window)) {
          QTimer::singleShot(0, qApp, hideShownWindowsAgain);
        }
        break;
      }
      case XCB_PROPERTY_NOTIFY: {
        const auto* changed = static_cast<const xcb_property_notify_event_t*>(message);
        if (!isOurLiveWindow(changed->window)) break;
        xcb_connection_t* c = x11Connection();
        if (changed->atom == XCB_ATOM_WM_NAME || changed->atom == XCB_ATOM_WM_ICON_NAME) {
          if (changed->state == XCB_PROPERTY_NEW_VALUE)
            retypeTitle(c, changed->window, changed->atom);
        } else if (showAgain && changed->atom == wmState(c) && isOurShownWindow(changed->window)) {
          // Looked at once the window manager is done: it writes WM_STATE
          // at every showing of the dialog too, and the round trips of the
          // look, made at once, came between the dialog's first frame and
          // whatever waited for it.
          settled_.start();
        }
        break;
      }
      case XCB_REPARENT_NOTIFY: {
        // A window manager that takes a window reparents it into its frame;
        // one that ends gives it back to the root.
        const auto* reparented = static_cast<const xcb_reparent_notify_event_t*>(message);
        if (keyboardWindow && isOurShownWindow(reparented->window)) {
          handingOver_ = QDeadlineTimer(kHandOverMs);
          handedOver_.start();
        }
        QWidget* window = onTopWindow.data();
        if (window && window->windowHandle() && window->windowHandle()->handle() &&
            window->windowHandle()->winId() == reparented->window) {
          // After Qt has taken in the reparenting itself.
          QTimer::singleShot(0, window, [window] { tellStaysOnTop(*window); });
        }
        break;
      }
      case XCB_FOCUS_OUT: {
        // The window manager that has just taken over may move the focus
        // to a window of its own once it has taken the windows in.
        const auto* out = static_cast<const xcb_focus_out_event_t*>(message);
        if (keyboardWindow && !handingOver_.hasExpired() && isOurLiveWindow(out->event)) {
          handedOver_.start();
        }
        break;
      }
      default: break;
    }
    return false;
  }

 private:
  // Asked of the server once per connection: every property change of the
  // program's windows is looked at here, a dozen at each showing of the
  // dialog, and a round trip for each held the dialog's first frame back.
  xcb_atom_t wmState(xcb_connection_t* c) {
    if (c != wmStateOf_) {
      wmState_ = x11::atom(c, "WM_STATE");
      wmStateOf_ = c;
    }
    return wmState_;
  }

  xcb_connection_t* wmStateOf_ = nullptr;
  xcb_atom_t wmState_ = XCB_ATOM_NONE;

  // How long WM_STATE stays unchanged before the windows are looked at.
  static constexpr int kSettleMs = 100;
  QTimer settled_;

  // How long the windows' reparenting stays quiet before the keyboard is
  // looked at, and how long after it the focus is still watched.
  static constexpr int kHandOverSettleMs = 200;
  static constexpr int kHandOverMs = 3000;
  QTimer handedOver_;
  QDeadlineTimer handingOver_{0};  // expired until a first hand-over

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

void showAgainWhenTakenAway() {
  if (X11Watch* w = watch()) w->showAgain = true;
}

void hideAgainWhenShownByOthers() {
  if (X11Watch* w = watch()) w->hideAgain = true;
}

void keepKeyboardAcrossWindowManagers(QWidget& window) {
  if (X11Watch* w = watch()) w->keyboardWindow = &window;
}

#else

// Without X11 there is nothing of the kind to watch.
void watchForeignDestruction(std::function<void()>) {}
void keepStaysOnTopAcrossWindowManagers(QWidget&) {}
void showAgainWhenTakenAway() {}
void hideAgainWhenShownByOthers() {}
void keepKeyboardAcrossWindowManagers(QWidget&) {}

#endif

}  // namespace srednee::ui
