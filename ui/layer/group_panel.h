#pragma once
// A group box without caption that fills itself white inside its themed
// frame, so nothing beneath it shows through. (Fusion tints the inside of a
// group box; the task panel must stay white like the window.)

#include <QGroupBox>
#include <QPainter>
#include <QStyleOptionGroupBox>

namespace srednee::ui {

class GroupPanel : public QGroupBox {
 public:
  using QGroupBox::QGroupBox;

 protected:
  void paintEvent(QPaintEvent* event) override {
    QGroupBox::paintEvent(event);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    const QRect frame = style()->subControlRect(QStyle::CC_GroupBox, &option,
                                                QStyle::SC_GroupBoxFrame, this);
    QPainter(this).fillRect(frame.adjusted(2, 2, -2, -2), Qt::white);
  }
};

}  // namespace srednee::ui
