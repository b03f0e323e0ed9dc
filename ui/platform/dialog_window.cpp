#include "ui/platform/dialog_window.h"

#include <QDialog>
#include <QGuiApplication>
#include <QWindow>

namespace srednee::ui {

void finishKeepingNativeWindow(QDialog& dialog, int result) {
#if defined(Q_OS_WIN)
  dialog.QDialog::done(result);
#else
  dialog.setResult(result);
  dialog.hide();
  if (result == QDialog::Accepted) emit dialog.accepted();
  if (result == QDialog::Rejected) emit dialog.rejected();
  emit dialog.finished(result);
#endif
}

void forgetFocusConnection(QDialog& dialog) {
  // Qt connects the focus window's focusObjectChanged to the application
  // while it is the focus window.
  QWindow* window = dialog.windowHandle();
  if (window && QGuiApplication::focusWindow() != window) {
    QObject::disconnect(window, SIGNAL(focusObjectChanged(QObject*)), qApp,
                        SLOT(_q_updateFocusObject(QObject*)));
  }
}

}  // namespace srednee::ui
