#include "ui/platform/clipboard_text.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#if QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#include <dlfcn.h>
#include <poll.h>

#include "ui/platform/x11_protocol.h"
#endif

#include <cstdlib>
#include <memory>

namespace srednee::ui {

namespace {

#if QT_CONFIG(xcb)

using x11::atom;
using x11::Reply;

// Asks the owner of `selection` for its text as UTF8_STRING into a property
// of a window of our own, and waits for the answer (SelectionNotify) at most
// `waitMs`. Its own connection, so that the events read here are nobody
// else's: Qt reads its own connection on a thread of its own.
QString selectionText(const char* selectionName, int waitMs) {
  // The display Qt opened (-display or DISPLAY), as Xlib, which Qt's X11
  // platform brings in, names it; looked up, not linked.
  const char* display = nullptr;
  using DisplayString = char* (*)(void*);
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (auto name = reinterpret_cast<DisplayString>(dlsym(RTLD_DEFAULT, "XDisplayString"));
      name && x11 && x11->display()) {
    display = name(x11->display());
  }
  int screen = 0;
  std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
      xcb_connect(display, &screen), &xcb_disconnect);
  xcb_connection_t* c = connection.get();
  if (xcb_connection_has_error(c)) return {};
  const xcb_atom_t selection = atom(c, selectionName);
  const xcb_atom_t utf8 = atom(c, "UTF8_STRING");
  const xcb_atom_t property = atom(c, "SREDNEE_PASTE");
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const xcb_window_t window = xcb_generate_id(c);
  xcb_create_window(c, XCB_COPY_FROM_PARENT, window, root, -1, -1, 1, 1, 0,
                    XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
  xcb_convert_selection(c, window, selection, utf8, property, XCB_CURRENT_TIME);
  xcb_flush(c);

  QElapsedTimer waited;
  waited.start();
  for (;;) {
    while (auto* e = xcb_poll_for_event(c)) {
      const Reply<xcb_generic_event_t> event(e, &std::free);
      if ((event->response_type & 0x7f) != XCB_SELECTION_NOTIFY) continue;
      const auto* notify = reinterpret_cast<const xcb_selection_notify_event_t*>(e);
      if (notify->requestor != window || notify->selection != selection) continue;
      if (notify->property == XCB_ATOM_NONE) return {};
      // The answer field takes a few characters: a large transfer (INCR)
      // is not taken either.
      const Reply<xcb_get_property_reply_t> reply(
          xcb_get_property_reply(
              c, xcb_get_property(c, 1, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1 << 16),
              nullptr),
          &std::free);
      if (!reply || reply->type != utf8 || reply->format != 8) return {};
      return QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply.get())),
                               xcb_get_property_value_length(reply.get()));
    }
    if (xcb_connection_has_error(c)) return {};
    const qint64 left = waitMs - waited.elapsed();
    if (left <= 0) return {};
    pollfd ready{xcb_get_file_descriptor(c), POLLIN, 0};
    poll(&ready, 1, static_cast<int>(left));
  }
}

#endif

}  // namespace

QString clipboardTextForPaste(QClipboard::Mode mode) {
  QClipboard* clipboard = QGuiApplication::clipboard();
#if QT_CONFIG(xcb)
  const bool ours =
      mode == QClipboard::Selection ? clipboard->ownsSelection() : clipboard->ownsClipboard();
  if (QGuiApplication::platformName() == u"xcb" && !ours) {
    return selectionText(mode == QClipboard::Selection ? "PRIMARY" : "CLIPBOARD", kClipboardWaitMs);
  }
#endif
  return clipboard->text(mode);
}

}  // namespace srednee::ui
