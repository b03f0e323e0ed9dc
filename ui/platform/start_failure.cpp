#include "ui/platform/start_failure.h"

#include <QStringList>

namespace srednee::ui {

QString startFailureReason(const QList<QtLine>& said, const QString& fatal,
                           const QByteArray& display, const QByteArray& waylandDisplay) {
  QStringList causes;
  for (const QtLine& line : said) {
    if (line.debug) continue;
    QString text = line.text.section(u'\n', 0, 0).trimmed();
    if (text.isEmpty()) continue;
    // Qt names the display it tried; with DISPLAY unset, that name is empty.
    if (text.compare(u"could not connect to display", Qt::CaseInsensitive) == 0 &&
        display.isEmpty()) {
      text = "no X display (DISPLAY is not set)";
    }
    if (!causes.contains(text)) causes << text;
  }
  if (causes.isEmpty()) {
    // The first sentence: the rest only says that reinstalling may help.
    QString first = fatal.section(u'\n', 0, 0).trimmed();
    const qsizetype reinstall = first.indexOf(u"Reinstalling");
    if (reinstall > 0) first = first.left(reinstall).trimmed();
    if (display.isEmpty() && waylandDisplay.isEmpty()) {
      causes << "no display is set (DISPLAY and WAYLAND_DISPLAY are empty)";
    }
    if (!first.isEmpty()) causes << first;
  }
  return causes.join(u"; ");
}

}  // namespace srednee::ui
