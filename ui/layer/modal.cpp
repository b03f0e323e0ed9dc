#include "ui/layer/modal.h"

#include <QDialog>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

#include "ui/layer/focus.h"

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

}  // namespace

int showModalOver(QDialog& dialog, QWidget& owner) {
  const bool onTop = owner.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
  if (onTop) setStaysOnTop(owner, false);
  // Qt's modality holds off only the input that comes through the window
  // system; the owner's controls stay enabled, so a screen reader's actions,
  // a click from code and events sent straight to a control would still
  // reach them (and a screen reader would hear them as available). Disabled,
  // they refuse all of it. Disabling the owner disables its children, the
  // dialog among them, which is a window and can be enabled again on its
  // own. A disabled control cannot keep the focus: the owner's is given
  // back afterwards.
  const QPointer<QWidget> focus = owner.focusWidget();
  owner.setEnabled(false);
  dialog.setEnabled(true);
  const int result = dialog.exec();
  forgetFocusConnection(dialog);
  owner.setEnabled(true);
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
