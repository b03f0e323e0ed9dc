#pragma once
// The program's start-up and shut-down.

#include <QMargins>

#include <functional>
#include <optional>

class QApplication;

namespace srednee::ui {

class MainWindow;

// Builds the main window (and with it the hidden feedback dialog), shows it
// centred and runs the event loop until the window is closed. `shown` runs
// right after the first showing (benchmarks and tests hook in there). With
// the window manager's frame (device pixels) the frame is centred too.
int runDrill(QApplication& app, const std::function<void(MainWindow&)>& shown = {},
             const std::optional<QMargins>& frame = {});

// The whole program: --help and --version answered on stdout without a
// display; otherwise the application object at a scale where the main
// window fits the screen (ui/display_scale.h), then runDrill. Where no
// display can be opened it prints one line on stderr and returns 1 instead
// of aborting.
int runProgram(int argc, char** argv, const std::function<void(MainWindow&)>& shown = {});

}  // namespace srednee::ui
