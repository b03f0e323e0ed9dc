#pragma once
// A lowered bevel box: shadow along its top and left, light along its bottom
// and right. Two pixels high on a white window it reads as a thin line.

#include <QPainter>
#include <QWidget>

namespace srednee::ui {

class Bevel : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const int w = width(), h = height();
    p.setPen(palette().color(QPalette::Dark));
    p.drawLine(0, 0, w - 1, 0);
    p.drawLine(0, 0, 0, h - 1);
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(1, h - 1, w - 1, h - 1);
    p.drawLine(w - 1, 1, w - 1, h - 1);
  }
};

}  // namespace srednee::ui
