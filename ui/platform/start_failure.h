#pragma once
// Why no window could be opened, in one line, from what Qt said while it
// tried: Qt reports a platform that does not come up in several lines, the
// cause among them ("could not connect to display :5", "Failed to create
// wl_display", "Could not find the Qt platform plugin "abc""), and ends
// with a line that names none ("Reinstalling the application may fix this
// problem").

#include <QByteArray>
#include <QList>
#include <QString>

namespace srednee::ui {

struct QtLine {
  bool debug = false;  // shown only when asked for (QT_LOGGING_RULES)
  QByteArray category;
  QString text;
};

// `said` in the order Qt said it, `fatal` the message Qt ended with;
// `display` and `waylandDisplay` the environment's DISPLAY and
// WAYLAND_DISPLAY.
QString startFailureReason(const QList<QtLine>& said, const QString& fatal,
                           const QByteArray& display, const QByteArray& waylandDisplay);

}  // namespace srednee::ui
