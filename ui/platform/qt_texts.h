#pragma once
// Qt's own texts (the answer field's menu, the names of the actions a
// screen reader offers) in Russian, like every other text of the program,
// whatever the session's language. The catalogue is built in.

class QCoreApplication;
class QTranslator;

namespace srednee::ui {

// The catalogue installed, owned by `app`; nullptr if it could not be read.
QTranslator* installQtRussian(QCoreApplication& app);

}  // namespace srednee::ui
