#pragma once
// A picture control: draws its picture opaque from the top-left corner, one
// picture pixel per logical pixel, and with automatic sizing takes the size
// of each picture it is given, keeping its top-left corner. On a screen that
// scales (a device pixel ratio above 1) it draws from the picture's
// double-size version where it has one, at the same logical size. Drawn
// smaller (ui/widgets/drawing_scale.h), the box takes the picture's scaled
// size and shows the picture scaled down smoothly to it, from the
// double-size version where there is one (sharper than the ordinary one
// made smaller).
//
// Screen readers see it as a graphic named by what its picture shows (unless
// the box is given an accessible name of its own).

#include <QWidget>

#include "ui/picture/picture.h"

namespace srednee::ui {

class PictureBox : public QWidget {
  Q_OBJECT
 public:
  explicit PictureBox(QWidget* parent = nullptr);

  void setAutoSize(bool autoSize) { autoSize_ = autoSize; }
  bool autoSize() const { return autoSize_; }
  // The box gets a picture object of its own sharing the picture's bytes.
  void setPicture(const Picture& picture);
  const Picture& picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // The picture at the box's drawing scale, made at its first draw there.
  const QImage& scaledDown(qreal devicePixelRatio);

  Picture picture_;
  bool autoSize_ = true;
  QImage scaledDown_;
};

}  // namespace srednee::ui
