#include "ui/startup.h"

#include <QApplication>
#include <QMargins>
#include <QScreen>

#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "ui/main_window.h"
#include "ui/picture/decode_ahead.h"
#include "ui/platform/display_loss.h"
#include "ui/platform/display_scale.h"
#include "ui/platform/failure_box.h"
#include "ui/platform/fontconfig_ahead.h"
#include "ui/platform/key_repeat.h"
#include "ui/platform/platform_choice.h"
#include "ui/platform/qt_messages.h"
#include "ui/platform/qt_texts.h"
#include "ui/platform/scale_restart.h"
#include "ui/platform/single_copy.h"
#include "ui/platform/start_watchdog.h"
#include "ui/platform/wayland_exit.h"
#include "ui/platform/window_reach.h"
#include "ui/platform/x11_watch.h"
#include "ui/widgets/drawing_scale.h"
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

// A second start on the same display only brings the running drill
// forward (status 0); one that gets no answer says so and fails (status 1).
std::optional<int> leaveToRunningDrill() {
  switch (findAnotherDrill()) {
    case OtherDrill::None: return std::nullopt;
    case OtherDrill::CameToFront: return 0;
    case OtherDrill::Silent: break;
  }
  const QString line = silentDrillLine();
  std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
  std::fflush(stderr);
  showFailureBox(line, {});
  return 1;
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

}  // namespace

int runProgram(int argc, char** argv, const std::function<void(MainWindow&)>& shown) {
  // The options: --help and --version, the platform, the scale's settings.
  if (const std::optional<int> status = answerHelpOrVersion(argc, argv)) return *status;
  PlatformArguments arguments(argc, argv);
  ScaledStart scaled(argc, argv);
  // Qt, made once or again at the scale that fits; a start that cannot open
  // a window, or whose display never answers or goes, ends with one line.
  holdQtMessages();
  std::optional<StartWatchdog> watchdog(std::in_place);
  // After the watchdog: a server that takes the connection and never
  // answers holds the watch's connection too.
  if (arguments.mayRunOnX11()) watchDisplayFromTheStart();
  FontConfigurationReadAhead fontConfiguration;
  // Decoded on a thread of their own meanwhile, in time for the first frame.
  PictureDecodeAhead titlePictures(
      QStringList(std::begin(MainWindow::kTitlePictures), std::end(MainWindow::kTitlePictures)));
  auto application = std::make_unique<QApplication>(arguments.argc(), arguments.argv());
  fontConfiguration.wait();
  const ScaleChoice scale = scaled.fit(
      application, {MainWindow::kClientWidth, MainWindow::kClientHeight}, MainWindow::kWindowFlags);
  scaled.restoreUsersSettings();
  watchdog.reset();
  // A screen that scales draws the double-size pictures instead.
  if (const QScreen* primary = QGuiApplication::primaryScreen();
      primary && primary->devicePixelRatio() > 1) {
    titlePictures.drop();
  }
  QApplication& app = *application;
  endOnDisplayOrWindowLoss();
  passQtMessagesOn(arguments.x11First() && QGuiApplication::platformName() != u"xcb");
  showAgainWhenTakenAway();
  hideAgainWhenShownByOthers();
  askForRepeatsWithoutReleases();
  dropRepeatedEnterAndSpace(app);
  scaled.sayHowItIsDrawn(scale);
  if (!installQtRussian(app)) qWarning("srednee: Qt's Russian texts are missing from the program");
  if (const std::optional<int> status = leaveToRunningDrill()) return *status;
  // The windows and the run. Only the main window's close ends the
  // program, never the dialog's.
  app.setQuitOnLastWindowClosed(false);
  return skipWaylandTeardown(runDrill(app, shown, scale.frame, scale.zoom()));
}

}  // namespace srednee::ui
