#include "ui/platform/single_copy.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#if QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#include "ui/platform/x11_protocol.h"
#endif

namespace srednee::ui {

#if QT_CONFIG(xcb)

namespace {

constexpr const char* kSelection = "_SREDNEE_DRILL";
constexpr const char* kComeToFront = "_SREDNEE_DRILL_TO_FRONT";

xcb_connection_t* x11Connection() {
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  return x11 ? x11->connection() : nullptr;
}

xcb_window_t rootOf(xcb_connection_t* c) {
  return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

// Brought to the front as a pager or task bar would do it (source 2), which
// window managers obey even when they keep programs from taking the focus.
void toFront(QWidget& window) {
  if (window.isMinimized()) window.showNormal();
  window.raise();
  window.activateWindow();
  xcb_connection_t* c = x11Connection();
  if (!c || !window.windowHandle() || !window.windowHandle()->handle()) return;
  x11::askWindowManager(c, rootOf(c), static_cast<xcb_window_t>(window.winId()),
                        x11::atom(c, "_NET_ACTIVE_WINDOW"), {2, XCB_CURRENT_TIME, 0, 0, 0});
}

class FrontRequests : public QAbstractNativeEventFilter {
 public:
  xcb_atom_t request = XCB_ATOM_NONE;
  QPointer<QWidget> window;

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
    const auto* client = static_cast<const xcb_client_message_event_t*>(message);
    if (client->type != request || !window) return false;
    toFront(*window);
    // The dialog, while it is up, in front of the window.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != window) {
      toFront(*modal);
    }
    return true;
  }
};

FrontRequests* requests() {
  static FrontRequests* installed = nullptr;
  if (!installed) {
    installed = new FrontRequests;  // lives as long as the program
    qApp->installNativeEventFilter(installed);
  }
  return installed;
}

}  // namespace

bool anotherDrillRuns() {
  xcb_connection_t* c = x11Connection();
  if (!c) return false;
  const xcb_atom_t selection = x11::atom(c, kSelection);
  const xcb_atom_t request = x11::atom(c, kComeToFront);
  const xcb_window_t root = rootOf(c);
  // A window of no size that only holds the selection and hears requests.
  const xcb_window_t holder = xcb_generate_id(c);
  xcb_create_window(c, XCB_COPY_FROM_PARENT, holder, root, -1, -1, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
  // Looked at and taken in one step: of two drills started at the same
  // moment, only one can find the selection free.
  xcb_grab_server(c);
  x11::Reply<xcb_get_selection_owner_reply_t> owner(
      xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr), &std::free);
  const xcb_window_t running = owner ? owner->owner : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
  if (running == XCB_WINDOW_NONE) xcb_set_selection_owner(c, holder, selection, XCB_CURRENT_TIME);
  xcb_ungrab_server(c);
  if (running == XCB_WINDOW_NONE) {
    xcb_flush(c);
    requests()->request = request;
    return false;
  }
  xcb_destroy_window(c, holder);
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = running;
  message.type = request;
  xcb_send_event(c, 0, running, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
  // Delivered before this drill's connection closes.
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
  return true;
}

void comeToFrontOnRequest(QWidget& window) { requests()->window = &window; }

#else

bool anotherDrillRuns() { return false; }
void comeToFrontOnRequest(QWidget&) {}

#endif

}  // namespace srednee::ui
