// The whole start-up (runProgram) on the platform CTest gives it, the
// offscreen one, up to the main window's first showing, and out again with
// status 0. Offscreen offers Qt's X11 interface with no X connection
// behind it: what is asked of X11 at the start must not take it for one.

#include <QCoreApplication>
#include <QTimer>

#include <cstdio>

#include "ui/main_window.h"
#include "ui/startup.h"

int main(int argc, char** argv) {
  bool shown = false;
  const int status = srednee::ui::runProgram(argc, argv, [&shown](srednee::ui::MainWindow&) {
    shown = true;
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
  });
  if (!shown || status != 0) {
    std::fprintf(stderr, "FAIL: the main window %s, status %d\n",
                 shown ? "was shown" : "never showed", status);
    return 1;
  }
  std::printf("PASS: shown, status 0\n");
  return 0;
}
