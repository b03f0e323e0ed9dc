#include "ui/widgets/fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <dlfcn.h>

#include <thread>
#define SREDNEE_READ_FONTCONFIG_AHEAD
#endif

namespace srednee::ui {

namespace {

constexpr auto kNarrowFamily = "Srednee Sans";
constexpr auto kWideFamily = "Srednee Sans Wide";

// Registers the built-in faces; false where Qt could not read one.
bool registerBuiltInFaces() {
  bool all = true;
  for (const char* file : {":/fonts/srednee-sans.ttf", ":/fonts/srednee-sans-wide.ttf"}) {
    all = QFontDatabase::addApplicationFont(QString::fromLatin1(file)) >= 0 && all;
  }
  // Menus and Qt's own boxes draw with the default font: the wide face at
  // the desktop's size, so that they too show their text with no font
  // installed.
  QFont standing = QGuiApplication::font();
  standing.setFamilies({QString::fromLatin1(kWideFamily)});
  standing.setStyleStrategy(QFont::NoFontMerging);
  standing.setHintingPreference(QFont::PreferVerticalHinting);
  QGuiApplication::setFont(standing);
  return all;
}

}  // namespace

QString familyFor(const QString& face) {
  static const bool registered = registerBuiltInFaces();
  Q_UNUSED(registered);
  // MS Sans Serif draws nothing on screen (the windows' own font): left as
  // it is, it is never looked up.
  if (face == u"Arial") return QString::fromLatin1(kNarrowFamily);
  if (face == u"Tahoma") return QString::fromLatin1(kWideFamily);
  return face;
}

#if defined(SREDNEE_READ_FONTCONFIG_AHEAD)
struct FontConfigurationReadAhead::Reader {
  std::thread thread;
};

FontConfigurationReadAhead::FontConfigurationReadAhead() {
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
FontConfigurationReadAhead::FontConfigurationReadAhead() = default;
void FontConfigurationReadAhead::wait() {}
#endif

FontConfigurationReadAhead::~FontConfigurationReadAhead() { wait(); }

}  // namespace srednee::ui
