#pragma once
// The few pieces of the X protocol the program speaks itself, over Qt's own
// connection, where Qt offers no call for them: atoms by name, replies
// freed as xcb wants, and the client messages by which a window manager
// takes requests about a window (EWMH).

#include <QtGui/qtguiglobal.h>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace srednee::ui::x11 {

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

inline xcb_atom_t atom(xcb_connection_t* c, const char* name) {
  Reply<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(
          c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr),
      &std::free);
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// A request of type `type` about `window`, sent to the root window, where
// the window manager listens for it.
inline void askWindowManager(xcb_connection_t* c, xcb_window_t root, xcb_window_t window,
                             xcb_atom_t type, const std::array<uint32_t, 5>& data = {}) {
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = type;
  for (size_t i = 0; i < data.size(); ++i) message.data.data32[i] = data[i];
  xcb_send_event(c, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(c);
}

}  // namespace srednee::ui::x11

#endif
