#pragma once
// Something for a screen reader to say now, wherever the focus is: a
// control of no size, never seen or focused, that assistive technology
// takes for a notification, and that comes into sight with each new text.
// Qt 6.4 has no announcement over AT-SPI, and readers pass over a label's
// new text and (Orca 43, given the object where it expects the text) over a
// focused control's new name or description; a notification that starts
// showing they speak.

#include <QWidget>

namespace srednee::ui {

class Announcer : public QWidget {
  Q_OBJECT
 public:
  explicit Announcer(QWidget* parent);

  void announce(const QString& text);
};

}  // namespace srednee::ui
