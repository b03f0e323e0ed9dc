#include "ui/platform/single_copy.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEventLoop>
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

constexpr const char* kSelection = "_SREDNEE_DRILL";
constexpr const char* kComeToFront = "_SREDNEE_DRILL_TO_FRONT";
// The running drill's answer, sent to the window the request names.
constexpr const char* kAnswer = "_SREDNEE_DRILL_ANSWER";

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
    if (client->type != request) return false;
    answer(client->data.data32[0]);
    if (!window) return true;
    toFront(*window);
    // The dialog, while it is up, in front of the window.
    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != window) {
      toFront(*modal);
    }
    return true;
  }

  // The later start that asked may have ended meanwhile, its window gone:
  // the error comes back here, not to Qt, which would print it.
  static void answer(xcb_window_t asking) {
    xcb_connection_t* c = x11Connection();
    if (!c || asking == XCB_WINDOW_NONE) return;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = asking;
    message.type = x11::atom(c, kAnswer);
    std::free(
        xcb_request_check(c, xcb_send_event_checked(c, 0, asking, XCB_EVENT_MASK_NO_EVENT,
                                                    reinterpret_cast<const char*>(&message))));
  }
};

// Waits for the running drill's answer to the window `asking`.
class AnswerWait : public QAbstractNativeEventFilter {
 public:
  AnswerWait(xcb_window_t asking, xcb_atom_t type) : asking_(asking), type_(type) {}

  bool answered() {
    QTimer::singleShot(kAnswerSeconds * 1000, &loop_, [this] { loop_.exit(); });
    qApp->installNativeEventFilter(this);
    loop_.exec(QEventLoop::ExcludeUserInputEvents);
    qApp->removeNativeEventFilter(this);
    return answered_;
  }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
    const auto* client = static_cast<const xcb_client_message_event_t*>(message);
    if (client->window != asking_ || client->type != type_) return false;
    answered_ = true;
    loop_.exit();
    return true;
  }

 private:
  xcb_window_t asking_;
  xcb_atom_t type_;
  QEventLoop loop_;
  bool answered_ = false;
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

OtherDrill findAnotherDrill() {
  xcb_connection_t* c = x11Connection();
  if (!c) return OtherDrill::None;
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
    return OtherDrill::None;
  }
  // The holder window stays to take the answer.
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = running;
  message.type = request;
  message.data.data32[0] = holder;
  xcb_send_event(c, 0, running, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
  xcb_flush(c);
  AnswerWait wait(holder, x11::atom(c, kAnswer));
  const bool answered = wait.answered();
  xcb_destroy_window(c, holder);
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
  return answered ? OtherDrill::CameToFront : OtherDrill::Silent;
}

QString silentDrillLine() {
  return QString(
             "srednee: a drill already runs on this display but did not answer within %1 s "
             "(stopped or hung, or another program holds its X selection %2); not started again")
      .arg(kAnswerSeconds)
      .arg(kSelection);
}

void comeToFrontOnRequest(QWidget& window) { requests()->window = &window; }

#else

OtherDrill findAnotherDrill() { return OtherDrill::None; }
QString silentDrillLine() { return {}; }
void comeToFrontOnRequest(QWidget&) {}

#endif

}  // namespace srednee::ui
