#pragma once
// A group box without caption that fills itself white inside its themed
// frame, so nothing beneath it shows through. (Fusion tints the inside of a
// group box; the task panel must stay white like the window.)
//
// At a height of 0 it and everything in it are out of sight although they
// stay visible to Qt (and Tab still reaches them); assistive technology is
// told the panel is not showing then, and told again when it opens.

#include <QGroupBox>

namespace srednee::ui {

class GroupPanel : public QGroupBox {
  Q_OBJECT
 public:
  explicit GroupPanel(QWidget* parent = nullptr);

  bool isOutOfSight() const { return height() == 0; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
};

}  // namespace srednee::ui
