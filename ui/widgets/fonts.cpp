#include "ui/widgets/fonts.h"

#include <QFontDatabase>
#include <QGuiApplication>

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

}  // namespace srednee::ui
