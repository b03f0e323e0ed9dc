#include "ui/platform/platform_choice.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstring>

namespace srednee::ui {

namespace {

// Qt's own names for the two platforms; the ';' makes the second a fallback.
char platformOption[] = "-platform";
char x11ThenWayland[] = "xcb;wayland";

// Qt takes --platform as -platform.
bool isPlatformOption(const char* argument) {
  return argument &&
         (std::strcmp(argument, "-platform") == 0 || std::strcmp(argument, "--platform") == 0);
}

bool namesPlatform(int argc, const char* const* argv) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (isPlatformOption(argv[i])) return true;
  }
  return false;
}

}  // namespace

bool wantsX11First(int argc, const char* const* argv) {
  // Qt reads an empty QT_QPA_PLATFORM as none.
  if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") || namesPlatform(argc, argv)) return false;
  // Otherwise Qt tries X11 alone, or X11 first, and that is what we want.
  return qEnvironmentVariableIsSet("WAYLAND_DISPLAY") || qgetenv("XDG_SESSION_TYPE") == "wayland";
}

PlatformArguments::PlatformArguments(int argc, char** argv)
    : x11First_(argc > 0 && wantsX11First(argc, argv)) {
  arguments_.assign(argv, argv + argc);
  // Right after the program's name; the user's arguments follow unchanged.
  if (x11First_) arguments_.insert(arguments_.begin() + 1, {platformOption, x11ThenWayland});
  argc_ = static_cast<int>(arguments_.size());
  // QApplication, like main, expects a null after the last argument.
  arguments_.push_back(nullptr);
}

bool PlatformArguments::mayRunOnX11() const {
  QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  for (int i = 1; i + 1 < argc_; ++i) {
    if (isPlatformOption(arguments_[i])) platform = arguments_[i + 1];
  }
  return platform.isEmpty() || platform.startsWith("xcb");
}

}  // namespace srednee::ui
