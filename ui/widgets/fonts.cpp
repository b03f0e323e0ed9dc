#include "ui/widgets/fonts.h"

#include <QFontDatabase>
#include <QHash>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <dlfcn.h>

#include <thread>
#define SREDNEE_READ_FONTCONFIG_AHEAD
#endif

namespace srednee::ui {

QString familyFor(const QString& face) {
  static QHash<QString, QString> resolved;
  if (const auto found = resolved.constFind(face); found != resolved.cend()) return *found;
  // MS Sans Serif draws nothing on screen (the windows' own font): left to
  // fontconfig, it is never looked up.
  static const QHash<QString, QString> standIns{
      {QStringLiteral("Arial"), QStringLiteral("Liberation Sans")},
      {QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans")},
  };
  QString family = face;
  if (const auto standIn = standIns.constFind(face); standIn != standIns.cend()) {
    const QStringList installed = QFontDatabase::families();
    if (!installed.contains(face, Qt::CaseInsensitive) &&
        installed.contains(*standIn, Qt::CaseInsensitive)) {
      family = *standIn;
    }
  }
  resolved.insert(face, family);
  return family;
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
