#include "ui/platform/qt_messages.h"

#include <QByteArray>
#include <QDebug>
#include <QList>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "ui/platform/display_loss.h"
#include "ui/platform/failure_box.h"
#include "ui/platform/start_failure.h"

namespace srednee::ui {

namespace {

struct HeldMessage {
  QtMsgType type;
  QByteArray category;
  QString text;
};
// Under a lock: the start's watchdog reads them on a thread of its own.
QList<HeldMessage> heldMessages;
std::mutex heldLock;

// Qt's own handler, which the program's passes the messages on to.
QtMessageHandler qtHandler = nullptr;

// What the X11 platform and Qt's plugin loader say about an X11 platform
// that did not come up; debug lines only show when someone asked for them.
bool isAboutX11Attempt(const HeldMessage& message) {
  return message.type != QtDebugMsg &&
         (message.category.startsWith("qt.qpa.xcb") || message.category == "qt.qpa.plugin");
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  // Qt 6.4 calls exit(1) right after this warning: held, it was never said.
  if (message.contains(u"X11 connection broke")) endOnDisplayLoss();
  if (type != QtFatalMsg) {
    const std::lock_guard lock(heldLock);
    heldMessages.append({type, context.category, message});
    return;
  }
  // Qt gives up on what a display that has gone did not answer; the
  // server's other connections, the watch's among them, may close a moment
  // after the one that failed.
  if (displayGone(kDisplayCloseMs)) endOnDisplayLoss();
  cannotOpenAWindow(message);
}

void programMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.contains(u"X11 connection broke") || displayGone()) endOnDisplayLoss();
  qtHandler(type, context, message);
}

}  // namespace

void holdQtMessages() { qtHandler = qInstallMessageHandler(holdMessage); }

void dropHeldQtMessages() {
  const std::lock_guard lock(heldLock);
  heldMessages.clear();
}

[[noreturn]] void cannotOpenAWindow(const QString& fatal, const QString& last) {
  QList<QtLine> said;
  {
    const std::lock_guard lock(heldLock);
    for (const HeldMessage& m : std::as_const(heldMessages)) {
      said.append({m.type == QtDebugMsg || m.type == QtInfoMsg, m.category, m.text});
    }
  }
  QString reason = startFailureReason(said, fatal, qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY"));
  if (!last.isEmpty()) reason += (reason.isEmpty() ? "" : "; ") + last;
  const QString line = "srednee: cannot open a window: " + reason;
  std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
  std::fflush(stderr);
  showFailureBox(line, fatal);
  std::_Exit(1);
}

void passQtMessagesOn(bool fellBackFromX11) {
  qInstallMessageHandler(programMessage);
  QList<HeldMessage> held;
  {
    const std::lock_guard lock(heldLock);
    held.swap(heldMessages);
  }
  for (const HeldMessage& m : std::as_const(held)) {
    if (!(fellBackFromX11 && isAboutX11Attempt(m))) qWarning().noquote() << m.text;
  }
}

}  // namespace srednee::ui
