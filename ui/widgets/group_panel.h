#pragma once
// A group box without caption that fills itself white inside its themed
// frame, so nothing beneath it shows through. (Fusion tints the inside of a
// group box; the task panel must stay white like the window.) Styles draw
// the frame at insets of their own (Fusion leaves room for a title above
// it), so the white goes only where the style's frame ends.
//
// At a height of 0 it and everything in it are out of sight although they
// stay visible to Qt (and Tab still reaches them); assistive technology is
// told that the panel stops showing then, and told again when it opens.

#include <QGroupBox>
#include <QMargins>

namespace srednee::ui {

class GroupPanel : public QGroupBox {
  Q_OBJECT
 public:
  explicit GroupPanel(QWidget* parent = nullptr);

  bool isOutOfSight() const { return height() == 0; }

  // How far the style's frame reaches in from each edge, in logical pixels.
  QMargins frameInsets() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  mutable QMargins insets_;
  mutable qreal insetsRatio_ = 0;  // the pixel ratio insets_ was measured at
};

}  // namespace srednee::ui
