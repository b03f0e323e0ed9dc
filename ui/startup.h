#pragma once
// The program's start-up and shut-down.

#include <functional>

namespace srednee::ui {

class MainWindow;

// The whole program: --help and --version answered on stdout without a
// display; otherwise the application object at a scale where the main
// window fits the screen (ui/platform/display_scale.h), the main window shown
// centred, and the event loop until that window is closed. Where no
// display can be opened it prints one line on stderr and returns 1 instead
// of aborting. `shown` runs right after the main window's first showing
// (benchmarks hook in there).
int runProgram(int argc, char** argv, const std::function<void(MainWindow&)>& shown = {});

}  // namespace srednee::ui
