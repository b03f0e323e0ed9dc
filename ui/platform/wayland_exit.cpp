#include "ui/platform/wayland_exit.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

namespace srednee::ui {

int skipWaylandTeardown(int status) {
  if (QGuiApplication::platformName() != u"wayland") return status;
  // The compositor forgets a client whose connection closes. (A leak check
  // where the program is built for one is not made then either.)
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace srednee::ui
