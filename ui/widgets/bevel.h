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
  // Whole logical pixels filled, not lines stroked: a cosmetic pen is one
  // device pixel wide and lies on the widget's first device row, which at a
  // scale such as 1.09 starts inside a pixel that the widget's clip leaves
  // out, so the shadow vanished. Filled pixels cover the rows they reach.
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const int w = width(), h = height();
    const QColor dark = palette().color(QPalette::Dark), light = palette().color(QPalette::Light);
    p.fillRect(0, 0, w, 1, dark);
    p.fillRect(0, 1, 1, h - 1, dark);
    p.fillRect(1, h - 1, w - 1, 1, light);
    p.fillRect(w - 1, 1, 1, h - 2, light);
  }
};

}  // namespace srednee::ui
