// The program's own start-up, up to the title screen's first frame: the
// real runProgram, with a hook that reports and ends the event loop.

#include "bench/support.h"
#include "ui/main_window.h"
#include "ui/startup.h"

int main(int argc, char** argv) {
  return srednee::ui::runProgram(
      argc, argv, [](srednee::ui::MainWindow& form) { srednee::bench::reportFirstFrame(form); });
}
