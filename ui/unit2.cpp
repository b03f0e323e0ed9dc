#include "ui/unit2.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>

#include "ui/accessibility.h"
#include "ui/layer/fonts.h"

namespace srednee::ui {

TForm2::TForm2(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName("Form2");
  setWindowTitle("Form2");
  setFixedSize(kWidth, kHeight);
  setFont(pixelFont("MS Sans Serif", kPx8pt));
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);

  Label1 = new TextLabel("Label1", TextLabel::Sizing::Fixed, this);
  Label1->setObjectName("Label1");
  Label1->setGeometry(8, 8, 281, 81);
  Label1->setFont(pixelFont("Arial", kPx20pt));
  QPalette maroon = Label1->palette();
  maroon.setColor(QPalette::WindowText, QColor(128, 0, 0));
  Label1->setPalette(maroon);

  Image1 = new PictureBox(this);
  Image1->setObjectName("Image1");
  Image1->setGeometry(295, 1, 123, 120);
  Image1->setPicture(Picture::fromResource(":/pictures/dialog.jpg"));

  Button1 = new PushButton("Ok", this);
  Button1->setObjectName("Button1");
  Button1->setGeometry(168, 96, 75, 25);
  Button1->setFont(pixelFont("Tahoma", kPx14pt));
  connect(Button1, &QPushButton::clicked, this, &TForm2::Button1Click);
  describeFeedbackDialog(*this);
}

void TForm2::Button1Click() { reject(); }

void TForm2::showEvent(QShowEvent* event) {
  // Centred on the primary screen once, at the first showing; Qt's own
  // placement of a frameless dialog is off by a guessed frame.
  if (!placed_) {
    placed_ = true;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect s = screen->geometry();
      move(s.x() + std::max(0, (s.width() - width()) / 2),
           s.y() + std::max(0, (s.height() - height()) / 2));
    }
  }
  QDialog::showEvent(event);
  // Not every platform activates a new window by itself.
  activateWindow();
  Button1->setFocus(Qt::ActiveWindowFocusReason);
  announceFeedback(*this);
}

void TForm2::keyPressEvent(QKeyEvent* event) {
  // Escape does nothing here: only "Ok" closes the dialog.
  if (event->matches(QKeySequence::Cancel)) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TForm2::paintEvent(QPaintEvent*) { FormPaint(); }

void TForm2::FormPaint() {
  // A one-pixel grey ring on the outermost pixels, under the controls.
  // Filled, not stroked: a cosmetic pen is one device pixel wide, so at a
  // device pixel ratio of 2 it drew a hairline, with the right and bottom
  // edges one device pixel inside the window. Whole logical pixels filled
  // without antialiasing cover exactly the outer ring at every ratio.
  QPainter painter(this);
  const QColor grey(128, 128, 128);
  const int w = width(), h = height();
  painter.fillRect(0, 0, w, 1, grey);
  painter.fillRect(0, h - 1, w, 1, grey);
  painter.fillRect(0, 1, 1, h - 2, grey);
  painter.fillRect(w - 1, 1, 1, h - 2, grey);
}

}  // namespace srednee::ui
