#pragma once
// The feedback dialog: a small borderless window with the message of the
// last check, a picture and "Ok". It is built once, hidden, and shown
// modally after every check; it holds no state of its own.

#include <QDialog>

#include "ui/widgets/picture_box.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/text_label.h"

namespace srednee::ui {

class FeedbackDialog : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kWidth = 419;
  static constexpr int kHeight = 133;

  explicit FeedbackDialog(QWidget* parent = nullptr);

  // The message of the last check, written just before each showing.
  void setMessage(const QString& message);

  // Hides the dialog instead of closing it, but on Windows
  // (ui/platform/dialog_window.h). Ends a modal showing as ever.
  void done(int result) override;

  // Draws the dialog again at the drawing scale set now, shown or not; it
  // is centred again at its next showing.
  void applyDrawingScale();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void keepPictureInsideRing();

  TextLabel* messageLabel;
  PictureBox* picture;
  PushButton* okButton;  // closes the dialog
  bool placed_ = false;
};

}  // namespace srednee::ui
