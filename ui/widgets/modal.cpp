#include "ui/widgets/modal.h"

#include <QDialog>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <QWindow>

#include "ui/platform/dialog_window.h"
#include "ui/widgets/focus.h"
#include "ui/widgets/picture_box.h"
#include "ui/widgets/text_label.h"

namespace srednee::ui {

void setStaysOnTop(QWidget& window, bool onTop) {
  Qt::WindowFlags flags = window.windowFlags();
  flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
  window.overrideWindowFlags(flags);
  if (QWindow* handle = window.windowHandle()) handle->setFlags(flags);
}

namespace {

// The widgets marked as looking the same disabled, while they live.
QSet<const QObject*>& markedSameLookDisabled() {
  static QSet<const QObject*> marked;
  return marked;
}

// Qt repaints every widget whose enabled state changes, so disabling the
// owner and enabling it again repaints all of it (several milliseconds for
// the main window, on the way to the dialog and back), though only its
// controls and the lines drawn in the 3-D colours change their look.
// Widgets that look the same either way have their own update held back
// while the state changes; everything else that comes with the change (the
// state a screen reader hears among it) goes on as ever, and what does
// change is repainted, clipped to the controls concerned.
bool looksTheSameDisabled(const QWidget& widget) {
  if (qobject_cast<const PictureBox*>(&widget)) return true;
  if (const auto* label = qobject_cast<const TextLabel*>(&widget)) {
    return label->looksTheSameDisabled();
  }
  return markedSameLookDisabled().contains(&widget);
}

// Without `changing`, the widgets whose look changes are repainted as Qt
// does it; with it, they are listed there instead, to be repainted later.
void setEnabledHoldingUpdates(QWidget& owner, bool enabled,
                              QList<QPointer<QWidget>>* changing = nullptr) {
  QList<QWidget*> heldBack;
  const auto holdBack = [&heldBack, changing](QWidget* w) {
    if (w->testAttribute(Qt::WA_UpdatesDisabled)) return;
    const bool same = looksTheSameDisabled(*w);
    if (!same && !changing) return;
    if (!same) changing->append(w);
    w->setAttribute(Qt::WA_UpdatesDisabled);
    heldBack.append(w);
  };
  holdBack(&owner);
  for (QWidget* w : owner.findChildren<QWidget*>()) {
    if (w->window() == &owner) holdBack(w);
  }
  owner.setEnabled(enabled);
  for (QWidget* w : std::as_const(heldBack)) w->setAttribute(Qt::WA_UpdatesDisabled, false);
}

// Disables the owner for as long as it lives, with the repaint of the
// controls that it greys waiting until the dialog has painted its first
// frame: Qt would serve it before the dialog's first expose, and the pupil
// would wait for the greyed controls before seeing the outcome. (What
// changed before, such as the counters, is repainted as ever.) A dialog
// closed before that leaves the controls as they were, and the enabling
// repaints them anyway.
class DisabledUnderDialog : public QObject {
 public:
  DisabledUnderDialog(QWidget& owner, QDialog& dialog) : dialog_(&dialog) {
    dialog.installEventFilter(this);
    setEnabledHoldingUpdates(owner, false, &changing_);
    // A dialog that no window manager ever maps must not leave the owner
    // looking enabled for good.
    fallback_.setSingleShot(true);
    fallback_.callOnTimeout(this, [this] { release(); });
    fallback_.start(kLongestWaitMs);
  }
  ~DisabledUnderDialog() override {
    if (dialog_) dialog_->removeEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) release();
    if (event->type() == QEvent::Hide) waiting_ = dialogUp_ = false;
    return false;
  }

 private:
  static constexpr int kLongestWaitMs = 200;

  // Once the frame being painted is done.
  void release() {
    if (!waiting_) return;
    waiting_ = false;
    fallback_.stop();
    QMetaObject::invokeMethod(
        this,
        [this] {
          if (!dialogUp_) return;
          for (const QPointer<QWidget>& w : std::as_const(changing_)) {
            if (w) w->update();
          }
        },
        Qt::QueuedConnection);
  }

  QPointer<QDialog> dialog_;
  QList<QPointer<QWidget>> changing_;
  QTimer fallback_;
  bool waiting_ = true;
  bool dialogUp_ = true;
};

}  // namespace

void markSameLookDisabled(QWidget& widget) {
  QSet<const QObject*>& marked = markedSameLookDisabled();
  if (marked.contains(&widget)) return;
  marked.insert(&widget);
  QObject::connect(&widget, &QObject::destroyed,
                   [](QObject* gone) { markedSameLookDisabled().remove(gone); });
}

int showModalOver(QDialog& dialog, QWidget& owner) {
  const bool onTop = owner.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
  if (onTop) setStaysOnTop(owner, false);
  // The dialog itself stays on top while it is up: other programs' windows
  // that do (an on-screen keyboard) would otherwise cover it, and the pupil
  // would see a greyed drill waiting for a dialog nobody can reach. It
  // keeps the flag while hidden: changed on a hidden window, the flag makes
  // Qt destroy the native window and make a new one at the next showing.
  setStaysOnTop(dialog, true);
  // Qt's modality holds off only the input that comes through the window
  // system; the owner's controls stay enabled, so a screen reader's actions,
  // a click from code and events sent straight to a control would still
  // reach them (and a screen reader would hear them as available). Disabled,
  // they refuse all of it. Disabling the owner disables its children, the
  // dialog among them, which is a window and can be enabled again on its
  // own. A disabled control cannot keep the focus: the owner's is given
  // back afterwards.
  const QPointer<QWidget> focus = owner.focusWidget();
  int result = 0;
  {
    const DisabledUnderDialog disabled(owner, dialog);
    dialog.setEnabled(true);
    result = dialog.exec();
  }
  forgetFocusConnection(dialog);
  setEnabledHoldingUpdates(owner, true);
  if (onTop) setStaysOnTop(owner, true);
  // Without a window manager nobody reactivates the owner.
  owner.activateWindow();
  if (focus && focus->isEnabled() && focus->window() == &owner) {
    focus->setFocus(Qt::ActiveWindowFocusReason);
  }
  if (owner.focusWidget() == nullptr) focusFirstControl(owner);
  return result;
}

}  // namespace srednee::ui
