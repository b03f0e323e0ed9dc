#include "ui/startup.h"

#include <QApplication>
#include <QScreen>

#if defined(Q_OS_UNIX)
#include <dlfcn.h>
#endif

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "ui/platform/display_scale.h"
#include "ui/platform/x11_watch.h"
#include "ui/main_window.h"
#include "ui/platform/platform_choice.h"
#include "ui/platform/qt_texts.h"
#include "ui/platform/failure_box.h"
#include "ui/widgets/fonts.h"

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
#if !defined(Q_OS_WIN)
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
    reason = "no display is set (DISPLAY and WAYLAND_DISPLAY are empty)";
  }
#endif
  if (reason.isEmpty()) reason = message.section(u'\n', 0, 0);
  const QString line = "srednee: cannot open a window: " + reason;
  std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
  std::fflush(stderr);
  showFailureBox(line);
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

// Another program destroyed one of the drill's X windows: Qt would go on as
// if it were still shown (a dialog that can never be closed, or a main
// window that is nowhere), so the drill ends as when the display goes.
[[noreturn]] void windowLost() {
  std::fprintf(stderr, "srednee: another program destroyed the drill's window; the drill ends\n");
  std::fflush(stderr);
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

// Centres the window in the work area. With the frame known (in device
// pixels), the frame is centred with it, so that a window that only just
// fits has its title bar on the screen too.
void centreOnScreen(QWidget& window, const std::optional<QMargins>& frame) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect s = screen->availableGeometry();
  if (!frame) {
    window.move(s.x() + std::max(0, (s.width() - window.width()) / 2),
                s.y() + std::max(0, (s.height() - window.height()) / 2));
    return;
  }
  const qreal ratio = screen->devicePixelRatio();
  const qreal left = frame->left() / ratio, top = frame->top() / ratio;
  const qreal outerWidth = window.width() + left + frame->right() / ratio;
  const qreal outerHeight = window.height() + top + frame->bottom() / ratio;
  // Made first, the window takes its position as that of its client area,
  // inside the frame, whatever the window manager's reading of a position
  // given before.
  window.winId();
  window.move(s.x() + qRound(std::max(qreal(0), (s.width() - outerWidth) / 2) + left),
              s.y() + qRound(std::max(qreal(0), (s.height() - outerHeight) / 2) + top));
}

}  // namespace

int runDrill(QApplication& app, const std::function<void(MainWindow&)>& shown,
             const std::optional<QMargins>& frame) {
  MainWindow mainWindow;
  QObject::connect(&mainWindow, &MainWindow::closed, &app, &QCoreApplication::quit,
                   Qt::QueuedConnection);
  centreOnScreen(mainWindow, frame);
  keepStaysOnTopAcrossWindowManagers(mainWindow);
  mainWindow.show();
  if (shown) shown(mainWindow);
  return app.exec();
}

int runProgram(int argc, char** argv, const std::function<void(MainWindow&)>& shown) {
  PlatformArguments arguments(argc, argv);
  qtHandler = qInstallMessageHandler(holdStartupMessage);
  // Where the first application's scale does not fit, a second one is made:
  // it is given the command line afresh, as Qt takes the arguments it knows
  // (-platform ...) out of the list it is given.
  std::optional<PlatformArguments> again;
  FontConfigurationReadAhead fontConfiguration;
  auto application = std::make_unique<QApplication>(arguments.argc(), arguments.argv());
  fontConfiguration.wait();
  const ScaleChoice scale =
      chooseScale({MainWindow::kClientWidth, MainWindow::kClientHeight}, MainWindow::kWindowFlags);
  if (scale.changesQtScale()) {
    // Qt takes its scale once, when the application object is made: the
    // drill starts again at the scale that fits, QT_SCALE_FACTOR set for it
    // alone, and nothing of the first start is shown.
    application.reset();
    heldMessages.clear();
    const std::optional<QByteArray> users = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                                                ? std::optional(qgetenv("QT_SCALE_FACTOR"))
                                                : std::nullopt;
    qputenv("QT_SCALE_FACTOR",
            QByteArray::number(scale.scaleFactorSetting(scaleFactorSetting()), 'g', 12));
    again.emplace(argc, argv);
    application = std::make_unique<QApplication>(again->argc(), again->argv());
    if (users) {
      qputenv("QT_SCALE_FACTOR", *users);
    } else {
      qunsetenv("QT_SCALE_FACTOR");
    }
  }
  QApplication& app = *application;
  qInstallMessageHandler(programMessage);
  quietXlibOnDisplayLoss();
  watchForeignDestruction(windowLost);
  // Where X11 was only tried first and Wayland came up, what Qt said about
  // the X11 attempt is no fault of this start.
  const bool fellBack = arguments.x11First() && QGuiApplication::platformName() != u"xcb";
  for (const HeldMessage& m : std::as_const(heldMessages)) {
    if (!(fellBack && isAboutX11Attempt(m))) qWarning().noquote() << m.text;
  }
  heldMessages.clear();
  if (scale.changesQtScale()) {
    // Figures with a point, whatever the locale.
    std::fprintf(stderr, "srednee: at scale %s the window does not fit the screen; drawn at %s\n",
                 qPrintable(QString::number(scale.wanted)),
                 qPrintable(QString::number(scale.chosen)));
  }
  if (!installQtRussian(app)) qWarning("srednee: Qt's Russian texts are missing from the program");
  // Only the main window's close ends the program, never the dialog's.
  app.setQuitOnLastWindowClosed(false);
  return runDrill(app, shown, scale.frame);
}

}  // namespace srednee::ui
