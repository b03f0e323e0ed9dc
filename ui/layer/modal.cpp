#include "ui/layer/modal.h"

#include <QDialog>
#include <QWindow>

#include "ui/layer/focus.h"

namespace srednee::ui {

void setStaysOnTop(QWidget& window, bool onTop) {
  Qt::WindowFlags flags = window.windowFlags();
  flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
  window.overrideWindowFlags(flags);
  if (QWindow* handle = window.windowHandle()) handle->setFlags(flags);
}

int showModalOver(QDialog& dialog, QWidget& owner) {
  const bool onTop = owner.windowFlags().testFlag(Qt::WindowStaysOnTopHint);
  if (onTop) setStaysOnTop(owner, false);
  const int result = dialog.exec();
  if (onTop) setStaysOnTop(owner, true);
  // Without a window manager nobody reactivates the owner.
  owner.activateWindow();
  if (owner.focusWidget() == nullptr) focusFirstControl(owner);
  return result;
}

}  // namespace srednee::ui
