#include "ui/feedback_dialog.h"

#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>

#include "core/words.h"
#include "ui/platform/dialog_window.h"
#include "ui/widgets/drawing_scale.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/layout_units.h"

namespace srednee::ui {

namespace {

// The dialog tells the outcome of a check, as a message box does. Installed
// when the program loads: Qt keeps the first interface it made for an object.
QAccessibleInterface* accessibleFeedbackDialog(const QString& className, QObject* object) {
  if (className == QLatin1String(FeedbackDialog::staticMetaObject.className())) {
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::AlertMessage);
  }
  return nullptr;
}
void installAccessibleFeedbackDialog() { QAccessible::installFactory(accessibleFeedbackDialog); }
Q_CONSTRUCTOR_FUNCTION(installAccessibleFeedbackDialog)

}  // namespace

FeedbackDialog::FeedbackDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName("feedbackDialog");
  // Never seen (there is no title bar); window managers and the tests under
  // X know the dialog by it.
  setWindowTitle("Form2");
  setAccessibleName(QString::fromUtf8(kRussian.feedbackName));
  // At the main window's drawing scale (ui/widgets/drawing_scale.h).
  setFixedSize(scaled(QSize(kWidth, kHeight)));
  setLayoutFont(*this, "MS Sans Serif", kPx8pt);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);

  // The caption is replaced before every showing.
  messageLabel = new TextLabel("Label1", TextLabel::Sizing::Fixed, this);
  messageLabel->setObjectName("messageLabel");
  setLayoutGeometry(*messageLabel, QRect(8, 8, 281, 81));
  setLayoutFont(*messageLabel, "Arial", kPx20pt);
  QPalette maroon = messageLabel->palette();
  maroon.setColor(QPalette::WindowText, QColor(128, 0, 0));
  messageLabel->setPalette(maroon);

  picture = new PictureBox(this);
  picture->setObjectName("picture");
  setLayoutGeometry(*picture, QRect(295, 1, 123, 120));
  picture->setPicture(
      Picture::fromResource(":/pictures/dialog.jpg", QString::fromUtf8(kRussian.dialogPicture)));
  keepPictureInsideRing();

  okButton = new PushButton(QString::fromUtf8(kRussian.okCaption), this);
  okButton->setObjectName("okButton");
  setLayoutGeometry(*okButton, QRect(168, 96, 75, 25));
  setLayoutFont(*okButton, "Tahoma", kPx14pt);
  // Closing ends the modal showing; the check that showed it then returns.
  connect(okButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Inside the grey ring, which a picture rounded up at a smaller drawing
// scale would cover.
void FeedbackDialog::keepPictureInsideRing() {
  picture->move(std::min(picture->x(), width() - 1 - picture->width()), picture->y());
}

void FeedbackDialog::applyDrawingScale() {
  setFixedSize(scaled(QSize(kWidth, kHeight)));
  applyLayoutUnits(*this);
  keepPictureInsideRing();
  // Of another size on a screen that changed: centred again when it next
  // comes up.
  placed_ = false;
}

void FeedbackDialog::setMessage(const QString& message) { messageLabel->setCaption(message); }

void FeedbackDialog::done(int result) { finishKeepingNativeWindow(*this, result); }

void FeedbackDialog::showEvent(QShowEvent* event) {
  // Centred once, at the first showing, on the screen that shows the main
  // window (with one screen, the primary one); again only when the main
  // window has since gone to another screen, or the dialog's place is on
  // none. Qt's own placement of a frameless dialog is off by a guessed frame.
  const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
  const QScreen* screen = QGuiApplication::primaryScreen();
  for (QScreen* s : QGuiApplication::screens()) {
    if (owner && s->geometry().contains(owner->frameGeometry().center())) screen = s;
  }
  if (screen && (!placed_ || !screen->geometry().contains(geometry()))) {
    placed_ = true;
    const QRect s = screen->geometry();
    move(s.x() + std::max(0, (s.width() - width()) / 2),
         s.y() + std::max(0, (s.height() - height()) / 2));
  }
  QDialog::showEvent(event);
  // Not every platform activates a new window by itself.
  activateWindow();
  okButton->setFocus(Qt::ActiveWindowFocusReason);
  // A reader announces a window that becomes active by its name, its text
  // and its description (over AT-SPI that is the dialog's window:activate,
  // which Qt sends once the window system activates it, after this). The
  // message is the dialog's text, so the description, set by whoever shows
  // the dialog, says something else. Qt's AT-SPI bridge passes the Alert
  // event on to nobody; other bridges announce alerts by it.
  QAccessibleEvent alert(this, QAccessible::Alert);
  QAccessible::updateAccessibility(&alert);
}

void FeedbackDialog::keyPressEvent(QKeyEvent* event) {
  // Escape does nothing here: only "Ok" closes the dialog.
  if (event->matches(QKeySequence::Cancel)) {
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void FeedbackDialog::paintEvent(QPaintEvent*) {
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
