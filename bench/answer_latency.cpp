// How soon the pupil sees the answer: from the click on "проверить" to the
// feedback dialog's first frame, and from "Ok" to the main window's next
// frame, over a few hundred checks of a lesson played on the real window.

#include <cstdio>
#include <cstdlib>

#include "bench/drill_driver.h"
#include "ui/main_window.h"
#include "ui/startup.h"

using namespace srednee::bench;

int main(int argc, char** argv) {
  // About four actions a check: open, type, check, "Ok".
  const long actions = argc > 1 ? std::atol(argv[1]) : 1300;
  DrillDriver* driver = nullptr;
  return srednee::ui::runProgram(argc, argv, [&](srednee::ui::MainWindow& form) {
    driver = new DrillDriver(form, actions);
    auto* firstFrame = new FrameWatch(&form);
    firstFrame->arm(&form, [&] {
      driver->start([&] {
        const auto& d = driver->checkToDialogMs();
        const auto& w = driver->okToWindowMs();
        std::printf("checks %zu\nmissed_frames %d\n", d.size(), driver->missedFrames());
        std::printf("dialog_median_ms %.3f\ndialog_p95_ms %.3f\n", quantile(d, 0.5),
                    quantile(d, 0.95));
        std::printf("window_median_ms %.3f\nwindow_p95_ms %.3f\n", quantile(w, 0.5),
                    quantile(w, 0.95));
        std::fflush(stdout);
        QCoreApplication::quit();
      });
    });
  });
}
