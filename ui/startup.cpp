#include "ui/startup.h"

#include <QApplication>
#include <QMargins>
#include <QScreen>

#include <atomic>
#include <chrono>
#include <clocale>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>

#include "ui/main_window.h"
#include "ui/picture/decode_ahead.h"
#include "ui/platform/desktop_dpi.h"
#include "ui/platform/display_loss.h"
#include "ui/platform/display_scale.h"
#include "ui/platform/failure_box.h"
#include "ui/platform/key_repeat.h"
#include "ui/platform/platform_choice.h"
#include "ui/platform/qt_texts.h"
#include "ui/platform/single_copy.h"
#include "ui/platform/start_failure.h"
#include "ui/platform/window_reach.h"
#include "ui/platform/x11_watch.h"
#include "ui/widgets/drawing_scale.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/held_keys.h"

namespace srednee::ui {

namespace {

constexpr const char* kHelp =
    "Usage: srednee [OPTION]...\n"
    "A drill for one school lesson on the arithmetic mean; its window is in Russian.\n"
    "\n"
    "  --help     print this help and exit\n"
    "  --version  print the version and exit\n"
    "\n"
    "Any other option is Qt's own, e.g. -platform xcb, -platform wayland.\n";

// --help and --version are answered before Qt is started, so they need no
// display. Everything else on the command line is left to Qt.
std::optional<int> answerHelpOrVersion(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const char* text = nullptr;
    if (std::strcmp(argv[i], "--help") == 0) text = kHelp;
    if (std::strcmp(argv[i], "--version") == 0) text = "srednee " SREDNEE_VERSION "\n";
    if (!text) continue;
    if (std::fputs(text, stdout) >= 0 && std::fflush(stdout) == 0) return 0;
    std::fprintf(stderr, "srednee: cannot write to the standard output\n");
    return 1;
  }
  return std::nullopt;
}

// While the application object is being built, Qt's messages are held back:
// when no platform can be opened Qt reports it in several lines and then
// aborts; we print one line that names the cause and exit with status 1
// instead. Held under a lock: the start's watchdog reads them too.
struct HeldMessage {
  QtMsgType type;
  QByteArray category;
  QString text;
};
QList<HeldMessage> heldMessages;
std::mutex heldLock;

[[noreturn]] void cannotOpenAWindow(const QString& fatal, const QString& last = {}) {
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

void holdStartupMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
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

// A display that takes the connection and then never answers (a Wayland
// compositor that hangs, a stopped X server) would keep Qt waiting inside
// the application's constructor for ever, with no window and no word.
// Armed from the first application object to the last: if the start has
// not come through by then, it ends with the one line.
class StartWatchdog {
 public:
  static constexpr int kSeconds = 20;
  StartWatchdog()
      : thread_([this] {
          std::unique_lock lock(mutex_);
          if (!done_.wait_for(lock, std::chrono::seconds(kSeconds), [this] { return up_; })) {
            QStringList displays;
            for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
              if (!qEnvironmentVariableIsEmpty(name))
                displays << name + ("=" + qEnvironmentVariable(name));
            }
            cannotOpenAWindow({}, QString("the display did not answer within %1 s (%2)")
                                      .arg(kSeconds)
                                      .arg(displays.join(u", ")));
          }
        }) {}
  ~StartWatchdog() {
    {
      const std::lock_guard lock(mutex_);
      up_ = true;
    }
    done_.notify_all();
    thread_.join();
  }

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  bool up_ = false;
  std::thread thread_;
};

// What the X11 platform and Qt's plugin loader say about an X11 platform
// that did not come up; debug lines only show when someone asked for them.
bool isAboutX11Attempt(const HeldMessage& message) {
  return message.type != QtDebugMsg &&
         (message.category.startsWith("qt.qpa.xcb") || message.category == "qt.qpa.plugin");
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
  if (message.contains("X11 connection broke") || displayGone()) endOnDisplayLoss();
  qtHandler(type, context, message);
}

// Whether Qt is to try X11 at all: the platform named on the command line
// (the drill's own choice among them) or in QT_QPA_PLATFORM, or none.
bool mayRunOnX11(PlatformArguments& arguments) {
  QByteArray platform = qgetenv("QT_QPA_PLATFORM");
  for (int i = 1; i + 1 < arguments.argc(); ++i) {
    if (std::strcmp(arguments.argv()[i], "-platform") == 0) platform = arguments.argv()[i + 1];
  }
  return platform.isEmpty() || platform.startsWith("xcb");
}

// Builds the main window (and with it the hidden feedback dialog), shows it
// centred and runs the event loop until the window is closed. With the
// window manager's frame (device pixels) the frame is centred too. The
// windows are drawn at `zoom` (ui/widgets/drawing_scale.h), and smaller
// when a screen changes to one they no longer fit, up to it again.
int runDrill(QApplication& app, const std::function<void(MainWindow&)>& shown,
             const std::optional<QMargins>& frame, qreal zoom) {
  setDrawingScale(zoom);
  MainWindow mainWindow;
  QObject::connect(&mainWindow, &MainWindow::closed, &app, &QCoreApplication::quit,
                   Qt::QueuedConnection);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    placeOnScreen(mainWindow, *screen, frame);
  }
  keepInReach(mainWindow, Refitting{{MainWindow::kClientWidth, MainWindow::kClientHeight},
                                    zoom,
                                    frame,
                                    [&mainWindow](qreal z) {
                                      setDrawingScale(z);
                                      mainWindow.applyDrawingScale();
                                    }});
  comeToFrontOnRequest(mainWindow);
  keepStaysOnTopAcrossWindowManagers(mainWindow);
  keepKeyboardAcrossWindowManagers(mainWindow);
  mainWindow.show();
  if (shown) shown(mainWindow);
  return app.exec();
}

// Qt 6.4's Wayland platform can hang for good while it is torn down. It
// reads the compositor's connection on two threads of its own, and libwayland
// lets a thread read only once every thread that has prepared a read reads
// too. When the event loop last went to sleep, the main thread prepared a
// read for one of them; on a busy machine that thread may not have run
// again before the teardown tells it to stop, and it then stops without
// cancelling the read. The other thread, woken by the compositor's answer
// to the windows' destruction, waits inside libwayland for that read, and
// the teardown waits for it. The windows are gone by then, and the
// compositor forgets a client whose connection closes: the program ends
// without tearing Qt down. (Nor is a leak check made at the end then, where
// the program is built for one: what Qt and fontconfig still hold would be
// told as leaked.)
[[noreturn]] void endWithoutWaylandTeardown(int status) {
  std::fflush(nullptr);
  std::_Exit(status);
}

}  // namespace

int runProgram(int argc, char** argv, const std::function<void(MainWindow&)>& shown) {
  if (const std::optional<int> status = answerHelpOrVersion(argc, argv)) return *status;
  PlatformArguments arguments(argc, argv);
  // Qt reads QT_SCALE_FACTOR as it is and draws at a negative scale, or
  // none, or at one it cannot make windows for: the setting is checked
  // first, and Qt given the checked value. Far below or above what a screen
  // can show, the first application is made at the desktop's own scale and
  // the setting counts only in the choice below.
  const std::optional<QByteArray> users = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                                              ? std::optional(qgetenv("QT_SCALE_FACTOR"))
                                              : std::nullopt;
  const ScaleSetting setting = readScaleSetting(users);
  const qreal userScale = setting.value.value_or(1);
  const qreal givenToQt = userScale >= kSmallestQtScale && userScale <= 8 ? userScale : 1;
  const auto giveQt = [](std::optional<qreal> value) {
    if (value) {
      qputenv("QT_SCALE_FACTOR", QByteArray::number(*value, 'g', 12));
    } else {
      qunsetenv("QT_SCALE_FACTOR");
    }
  };
  if (users) giveQt(setting.value ? std::optional(givenToQt) : std::nullopt);
  // What Qt is given as QT_SCALE_FACTOR.
  qreal qtSetting = users ? givenToQt : 1;
  // QT_FONT_DPI goes before the desktop's Xft.dpi; either is checked first.
  const std::optional<QByteArray> usersDpi = qEnvironmentVariableIsSet("QT_FONT_DPI")
                                                 ? std::optional(qgetenv("QT_FONT_DPI"))
                                                 : std::nullopt;
  const DpiSetting usersDpiCheck =
      usersDpi ? readDpiSetting("QT_FONT_DPI", *usersDpi) : DpiSetting{};
  const bool usersDpiUsable = usersDpi && usersDpiCheck.usable;
  QStringList dpiComplaints;
  if (usersDpi && !usersDpiUsable) {
    dpiComplaints << usersDpiCheck.complaint;
    qunsetenv("QT_FONT_DPI");
  }
  qtHandler = qInstallMessageHandler(holdStartupMessage);
  // Where the first application's scale does not fit, a second one is made:
  // it is given the command line afresh, as Qt takes the arguments it knows
  // (-platform ...) out of the list it is given.
  std::optional<PlatformArguments> again;
  std::optional<StartWatchdog> watchdog;
  watchdog.emplace();
  // Armed after the watchdog: a server that takes the connection and never
  // answers holds the watch's connection too.
  if (mayRunOnX11(arguments)) watchDisplayFromTheStart();
#if defined(Q_OS_UNIX)
  // The application object sets the user's locale as it starts (on Unix),
  // while fontconfig reads its configuration on the thread below: a number
  // such as "1.2" read just as the decimal point became a comma was
  // refused, with an error printed. Set here first, Qt's setting changes
  // nothing.
  std::setlocale(LC_ALL, "");
#endif
  FontConfigurationReadAhead fontConfiguration;
  // The title screen's pictures are decoded meanwhile on a thread of their
  // own, in time for the first frame.
  PictureDecodeAhead titlePictures(
      QStringList(std::begin(MainWindow::kTitlePictures), std::end(MainWindow::kTitlePictures)));
  auto application = std::make_unique<QApplication>(arguments.argc(), arguments.argv());
  fontConfiguration.wait();
  if (const std::optional<QByteArray> xftDpi = usersDpiUsable ? std::nullopt : desktopXftDpi()) {
    if (const DpiSetting desktops = readDpiSetting("Xft.dpi", *xftDpi); !desktops.usable) {
      dpiComplaints << desktops.complaint;
      // Qt read it as its application object was made: where it scales by
      // it, made again with a scale that undoes it (QT_FONT_DPI set now
      // would not count: Qt 6.4 reads it once in a process).
      const QScreen* primary = QGuiApplication::primaryScreen();
      const qreal drawnAt = primary ? primary->devicePixelRatio() : qtSetting;
      if (!qFuzzyCompare(drawnAt, qtSetting) && drawnAt > 0) {
        application.reset();
        {
          const std::lock_guard lock(heldLock);
          heldMessages.clear();
        }
        qtSetting *= qtSetting / drawnAt;
        giveQt(qtSetting);
        again.emplace(argc, argv);
        application = std::make_unique<QApplication>(again->argc(), again->argv());
      }
    }
  }
  const ScaleChoice scale = chooseScale({MainWindow::kClientWidth, MainWindow::kClientHeight},
                                        MainWindow::kWindowFlags, userScale / givenToQt);
  if (scale.changesQtScale()) {
    // Qt takes its scale once, when the application object is made: the
    // drill starts again at the scale that fits, QT_SCALE_FACTOR set for it
    // alone, and nothing of the first start is shown.
    application.reset();
    {
      const std::lock_guard lock(heldLock);
      heldMessages.clear();
    }
    giveQt(scale.scaleFactorSetting(qtSetting));
    again.emplace(argc, argv);
    application = std::make_unique<QApplication>(again->argc(), again->argv());
  }
  // Child processes get the user's settings as they were.
  if (users) {
    qputenv("QT_SCALE_FACTOR", *users);
  } else {
    qunsetenv("QT_SCALE_FACTOR");
  }
  if (usersDpi) {
    qputenv("QT_FONT_DPI", *usersDpi);
  } else {
    qunsetenv("QT_FONT_DPI");
  }
  watchdog.reset();
  // A screen that scales draws the double-size pictures instead.
  if (const QScreen* primary = QGuiApplication::primaryScreen();
      primary && primary->devicePixelRatio() > 1) {
    titlePictures.drop();
  }
  QApplication& app = *application;
  if (QGuiApplication::platformName() != u"xcb") stopWatchingDisplay();
  qInstallMessageHandler(programMessage);
  quietXlibOnDisplayLoss();
  watchForeignDestruction(windowLost);
  showAgainWhenTakenAway();
  hideAgainWhenShownByOthers();
  askForRepeatsWithoutReleases();
#if !defined(Q_OS_WIN)
  // Not on Windows: under Wine the release of the Enter that closed the
  // dialog never reached the drill, the next Enter came marked as a repeat,
  // and it was dropped.
  dropRepeatedEnterAndSpace(app);
#endif
  // Where X11 was only tried first and Wayland came up, what Qt said about
  // the X11 attempt is no fault of this start.
  const bool fellBack = arguments.x11First() && QGuiApplication::platformName() != u"xcb";
  for (const HeldMessage& m : std::as_const(heldMessages)) {
    if (!(fellBack && isAboutX11Attempt(m))) qWarning().noquote() << m.text;
  }
  heldMessages.clear();
  if (!setting.complaint.isEmpty()) std::fprintf(stderr, "%s\n", qPrintable(setting.complaint));
  for (const QString& complaint : std::as_const(dpiComplaints)) {
    std::fprintf(stderr, "%s\n", qPrintable(complaint));
  }
  // Figures with a point, whatever the locale.
  const QString wanted = QString::number(scale.wanted), chosen = QString::number(scale.chosen);
  if (scale.belowSmallest) {
    std::fprintf(stderr,
                 "srednee: the window does not fit the screen even at scale %s, the smallest it "
                 "is drawn at; drawn at %s with its title bar on the screen\n",
                 qPrintable(QString::number(kSmallestScale)), qPrintable(chosen));
  } else if (scale.wanted < kSmallestScale) {
    std::fprintf(stderr,
                 "srednee: at scale %s the window's text is too small to read; drawn at %s\n",
                 qPrintable(wanted), qPrintable(chosen));
  } else if (!qFuzzyCompare(scale.wanted, scale.chosen)) {
    std::fprintf(stderr, "srednee: at scale %s the window does not fit the screen; drawn at %s\n",
                 qPrintable(wanted), qPrintable(chosen));
  }
  if (!installQtRussian(app)) qWarning("srednee: Qt's Russian texts are missing from the program");
  // A second start on the same display only brings the running drill
  // forward; one that gets no answer says so and fails.
  switch (findAnotherDrill()) {
    case OtherDrill::None: break;
    case OtherDrill::CameToFront: return 0;
    case OtherDrill::Silent: {
      const QString line = silentDrillLine();
      std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
      std::fflush(stderr);
      showFailureBox(line, {});
      return 1;
    }
  }
  // Only the main window's close ends the program, never the dialog's.
  app.setQuitOnLastWindowClosed(false);
  const int status = runDrill(app, shown, scale.frame, scale.zoom());
  if (QGuiApplication::platformName() == u"wayland") endWithoutWaylandTeardown(status);
  return status;
}

}  // namespace srednee::ui
