#include "ui/platform/qt_texts.h"

#include <QCoreApplication>
#include <QTranslator>

namespace srednee::ui {

QTranslator* installQtRussian(QCoreApplication& app) {
  auto* catalogue = new QTranslator(&app);
  if (!catalogue->load(QStringLiteral(":/translations/qtbase_ru.qm")) ||
      !QCoreApplication::installTranslator(catalogue)) {
    delete catalogue;
    return nullptr;
  }
  return catalogue;
}

}  // namespace srednee::ui
