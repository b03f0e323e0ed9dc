#pragma once
// The feedback dialog: a small borderless window with the message of the
// last check, a picture and "Ok". It is built once, hidden, and shown
// modally after every check; it holds no state of its own.

#include <QDialog>

#include "ui/layer/picture_box.h"
#include "ui/layer/push_button.h"
#include "ui/layer/text_label.h"

namespace srednee::ui {

class FeedbackDialog : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kWidth = 419;
  static constexpr int kHeight = 133;

  explicit FeedbackDialog(QWidget* parent = nullptr);

  TextLabel* messageLabel;
  PictureBox* picture;
  PushButton* okButton;  // closes the dialog

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  bool placed_ = false;
};

}  // namespace srednee::ui
