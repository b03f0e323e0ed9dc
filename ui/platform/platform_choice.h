#pragma once
// Which of Qt's platforms the drill asks for when the user names none.
//
// Qt 6.4 tries its wayland platform first whenever WAYLAND_DISPLAY is set or
// XDG_SESSION_TYPE is "wayland". On Wayland a window can neither keep itself
// above the others nor place itself on the screen, and the drill relies on
// both; through X11 (XWayland on a Wayland desktop) it has them. So where
// Qt would try Wayland first, the drill asks for X11 first and for Wayland
// only when no X display can be opened. A platform the user names himself
// (QT_QPA_PLATFORM, or -platform on the command line) is left as it is.

#include <vector>

namespace srednee::ui {

// The command line to build QApplication from: the program's own, with
// "-platform xcb;wayland" in front of the user's arguments where X11 is to
// come first. Must live as long as the application object, which keeps the
// count and the array.
class PlatformArguments {
 public:
  PlatformArguments(int argc, char** argv);
  PlatformArguments(const PlatformArguments&) = delete;
  PlatformArguments& operator=(const PlatformArguments&) = delete;

  int& argc() { return argc_; }
  char** argv() { return arguments_.data(); }
  // Whether the drill chose the order, X11 before Wayland.
  bool x11First() const { return x11First_; }
  // Whether Qt is to try X11 at all: the platform named here (the drill's
  // own choice among them) or in QT_QPA_PLATFORM, or none.
  bool mayRunOnX11() const;

 private:
  std::vector<char*> arguments_;
  int argc_ = 0;
  bool x11First_ = false;
};

// The test behind it, on the environment as it is now and this command line.
bool wantsX11First(int argc, const char* const* argv);

}  // namespace srednee::ui
