#include "ui/platform/key_repeat.h"

#include <QGuiApplication>

#if QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
// The header names a field `explicit`, which C++ reserves.
#define explicit xkb_explicit
#include <xcb/xkb.h>
#undef explicit

#include "ui/platform/x11_protocol.h"
#endif

namespace srednee::ui {

bool askForRepeatsWithoutReleases() {
#if QT_CONFIG(xcb)
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (!c) return false;
  // Qt has taken the XKB extension into use on its connection already.
  constexpr uint32_t detectable = XCB_XKB_PER_CLIENT_FLAG_DETECTABLE_AUTO_REPEAT;
  x11::Reply<xcb_xkb_per_client_flags_reply_t> reply(
      xcb_xkb_per_client_flags_reply(
          c, xcb_xkb_per_client_flags(c, XCB_XKB_ID_USE_CORE_KBD, detectable, detectable, 0, 0, 0),
          nullptr),
      &std::free);
  return reply && (reply->value & detectable);
#else
  return false;
#endif
}

bool keyIsDownNow([[maybe_unused]] unsigned keycode) {
#if QT_CONFIG(xcb)
  auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* c = x11 ? x11->connection() : nullptr;
  if (!c || keycode > 255) return true;
  x11::Reply<xcb_query_keymap_reply_t> keymap(
      xcb_query_keymap_reply(c, xcb_query_keymap(c), nullptr), &std::free);
  if (!keymap) return true;
  return (keymap->keys[keycode / 8] >> (keycode % 8)) & 1;
#else
  return true;
#endif
}

}  // namespace srednee::ui
