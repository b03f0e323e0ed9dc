#include "ui/widgets/modal.h"

#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <utility>

#include "ui/widgets/focus.h"

namespace srednee::ui {

void setStaysOnTop(QWidget& window, bool onTop) {
  Qt::WindowFlags flags = window.windowFlags();
  flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
  window.overrideWindowFlags(flags);
  if (QWindow* handle = window.windowHandle()) handle->setFlags(flags);
}

namespace {

// Qt connects the focus window's focusObjectChanged to the application
// while it is the focus window. A dialog's native window is destroyed when
// the dialog closes, and Qt 6.4 then drops it as the focus window without
// that disconnect: one connection per showing would stay behind, and a
// lesson of a few thousand checks would keep a few hundred KiB of them.
void forgetFocusConnection(QDialog& dialog) {
  QWindow* window = dialog.windowHandle();
  if (window && QGuiApplication::focusWindow() != window) {
    QObject::disconnect(window, SIGNAL(focusObjectChanged(QObject*)), qApp,
                        SLOT(_q_updateFocusObject(QObject*)));
  }
}

// Runs `then` once the widget has painted for the first time since, and
// Qt has put that frame on the screen.
class AfterFirstPaint : public QObject {
 public:
  AfterFirstPaint(QWidget& widget, std::function<void()> then)
      : QObject(&widget), then_(std::move(then)) {
    widget.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && then_) {
      watched->removeEventFilter(this);
      QTimer::singleShot(0, this, [this] {
        if (auto then = std::exchange(then_, {})) then();
      });
    }
    return false;
  }

 private:
  std::function<void()> then_;
};

}  // namespace

int showModalOver(QDialog& dialog, QWidget& owner) {
  const bool onTop = owner.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
  if (onTop) setStaysOnTop(owner, false);
  // The dialog itself stays on top while it is up: other programs' windows
  // that do (an on-screen keyboard) would otherwise cover it, and the pupil
  // would see a greyed drill waiting for a dialog nobody can reach.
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
  // The owner's greyed look is painted only once the dialog has its first
  // frame: repainting the whole owner first (some 10 ms) would keep the
  // pupil waiting for the dialog. Once updates are on again, the owner is
  // repainted at once: the repaint Qt queues itself then left the old
  // pixels of the children on the screen under X11.
  bool frozen = true;
  const auto thaw = [&owner, &frozen] {
    if (!std::exchange(frozen, false)) return;
    owner.setUpdatesEnabled(true);
    owner.repaint();
  };
  owner.setUpdatesEnabled(false);
  auto* firstFrame = new AfterFirstPaint(dialog, thaw);
  owner.setEnabled(false);
  dialog.setEnabled(true);
  const int result = dialog.exec();
  delete firstFrame;
  forgetFocusConnection(dialog);
  owner.setEnabled(true);
  thaw();  // in case the dialog closed before its first frame
  setStaysOnTop(dialog, false);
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
