#include "ui/layer/modal.h"

#include <QDialog>
#include <QGuiApplication>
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
  const int result = dialog.exec();
  forgetFocusConnection(dialog);
  if (onTop) setStaysOnTop(owner, true);
  // Without a window manager nobody reactivates the owner.
  owner.activateWindow();
  if (owner.focusWidget() == nullptr) focusFirstControl(owner);
  return result;
}

}  // namespace srednee::ui
