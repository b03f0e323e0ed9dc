#include "ui/platform/fontconfig_ahead.h"

#include <QtGlobal>

#include <clocale>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <dlfcn.h>

#include <thread>
#define SREDNEE_READ_FONTCONFIG_AHEAD
#endif

namespace srednee::ui {

namespace {

void setUsersLocale() {
#if defined(Q_OS_UNIX)
  // Set before the reading starts, Qt's own setting changes nothing.
  std::setlocale(LC_ALL, "");
#endif
}

}  // namespace

#if defined(SREDNEE_READ_FONTCONFIG_AHEAD)
struct FontConfigurationReadAhead::Reader {
  std::thread thread;
};

FontConfigurationReadAhead::FontConfigurationReadAhead() {
  setUsersLocale();
  // Qt's GUI library brings fontconfig in; it is looked up, not linked.
  using Init = int (*)();
  if (auto init = reinterpret_cast<Init>(dlsym(RTLD_DEFAULT, "FcInit"))) {
    reader_ = std::make_unique<Reader>(Reader{std::thread(init)});
  }
}

void FontConfigurationReadAhead::wait() {
  if (reader_ && reader_->thread.joinable()) reader_->thread.join();
}
#else
struct FontConfigurationReadAhead::Reader {};
FontConfigurationReadAhead::FontConfigurationReadAhead() { setUsersLocale(); }
void FontConfigurationReadAhead::wait() {}
#endif

FontConfigurationReadAhead::~FontConfigurationReadAhead() { wait(); }

}  // namespace srednee::ui
