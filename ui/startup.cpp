#include "ui/startup.h"

#include <QApplication>
#include <QScreen>

#if defined(Q_OS_UNIX)
#include <dlfcn.h>
#endif

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "ui/main_window.h"
#include "ui/platform_choice.h"
#include "ui/qt_texts.h"

namespace srednee::ui {

namespace {

// While the application object is being built, Qt's messages are held back:
// when no platform can be opened Qt reports it in several lines and then
// aborts; we print one line and exit with status 1 instead.
struct HeldMessage {
  QtMsgType type;
  QByteArray category;
  QString text;
};
QList<HeldMessage> heldMessages;

void holdStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type != QtFatalMsg) {
    heldMessages.append({type, context.category, message});
    return;
  }
  QString reason;
  for (const HeldMessage& m : std::as_const(heldMessages)) {
    if (m.text.contains("connect to display", Qt::CaseInsensitive)) reason = m.text;
  }
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
    reason = "no display is set (DISPLAY and WAYLAND_DISPLAY are empty)";
  }
  if (reason.isEmpty()) reason = message.section(u'\n', 0, 0);
  std::fprintf(stderr, "srednee: cannot open a window: %s\n", reason.toLocal8Bit().constData());
  std::fflush(stderr);
  std::_Exit(1);
}

// What the X11 platform and Qt's plugin loader say about an X11 platform
// that did not come up; debug lines only show when someone asked for them.
bool isAboutX11Attempt(const HeldMessage& message) {
  return message.type != QtDebugMsg &&
         (message.category.startsWith("qt.qpa.xcb") || message.category == "qt.qpa.plugin");
}

// When the display goes away, Qt and Xlib both notice, each in its own
// thread, and each would print its own lines before exiting; whichever is
// first prints one line of ours and ends the program.
[[noreturn]] void displayLost() {
  static std::atomic_flag reported;
  if (!reported.test_and_set()) {
    std::fprintf(stderr, "srednee: the connection to the display was lost; the drill ends\n");
    std::fflush(stderr);
  }
  std::_Exit(1);
}

// While the program runs, Qt's messages go out as usual, except the one Qt
// prints just before it ends the program when the display goes away.
QtMessageHandler qtHandler = nullptr;

void programMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.contains("X11 connection broke")) displayLost();
  qtHandler(type, context, message);
}

// Xlib is there only when Qt runs on X11; it is looked up, not linked.
void quietXlibOnDisplayLoss() {
#if defined(Q_OS_UNIX)
  using IoErrorHandler = int (*)(void*);
  using SetIoErrorHandler = IoErrorHandler (*)(IoErrorHandler);
  if (auto set = reinterpret_cast<SetIoErrorHandler>(dlsym(RTLD_DEFAULT, "XSetIOErrorHandler"))) {
    set([](void*) -> int { displayLost(); });
  }
#endif
}

void centreOnScreen(QWidget& window) {
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect s = screen->availableGeometry();
    window.move(s.x() + std::max(0, (s.width() - window.width()) / 2),
                s.y() + std::max(0, (s.height() - window.height()) / 2));
  }
}

}  // namespace

int runDrill(QApplication& app, const std::function<void(MainWindow&)>& shown) {
  MainWindow mainWindow;
  QObject::connect(&mainWindow, &MainWindow::closed, &app, &QCoreApplication::quit,
                   Qt::QueuedConnection);
  centreOnScreen(mainWindow);
  mainWindow.show();
  if (shown) shown(mainWindow);
  return app.exec();
}

int runProgram(int argc, char** argv, const std::function<void(MainWindow&)>& shown) {
  PlatformArguments arguments(argc, argv);
  qtHandler = qInstallMessageHandler(holdStartupMessage);
  QApplication app(arguments.argc(), arguments.argv());
  qInstallMessageHandler(programMessage);
  quietXlibOnDisplayLoss();
  // Where X11 was only tried first and Wayland came up, what Qt said about
  // the X11 attempt is no fault of this start.
  const bool fellBack = arguments.x11First() && QGuiApplication::platformName() != u"xcb";
  for (const HeldMessage& m : std::as_const(heldMessages)) {
    if (!(fellBack && isAboutX11Attempt(m))) qWarning().noquote() << m.text;
  }
  heldMessages.clear();
  if (!installQtRussian(app)) qWarning("srednee: Qt's Russian texts are missing from the program");
  // Only the main window's close ends the program, never the dialog's.
  app.setQuitOnLastWindowClosed(false);
  return runDrill(app, shown);
}

}  // namespace srednee::ui
