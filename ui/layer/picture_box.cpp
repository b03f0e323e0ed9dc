/*
 * Draws the picture unscaled from the top left corner; with autoSize_ set, a new picture also
 * resizes the widget to fit.
 */
#include "ui/layer/picture_box.h"

#include <QPainter>

namespace srednee::ui {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

void PictureBox::setPicture(const Picture& picture) {
  picture_ = picture;
  // An invalid size leaves the widget's size alone.
  if (autoSize_ && picture_.size().isValid()) resize(picture_.size());
  update();
}

void PictureBox::paintEvent(QPaintEvent*) {
  if (picture_.isEmpty()) return;
  const QImage& image = picture_.image();
  if (image.isNull()) return;
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), image);
}

}  // namespace srednee::ui
