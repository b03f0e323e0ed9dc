// A long lesson: ten thousand actions on the real main window (open a task,
// type, check, close the dialog, start over after ten). The resident memory
// at the first frame, after the first round and at the end tells a leak
// (growth that goes on) from caches filling once; the heap in use beside it
// tells blocks still held from freed memory that malloc keeps.

#include <cstdio>
#include <cstdlib>

#include <malloc.h>

#include "bench/drill_driver.h"
#include "ui/startup.h"
#include "ui/unit1.h"

using namespace srednee::bench;

namespace {
long heapInUseKib() {
  const struct mallinfo2 m = mallinfo2();
  return static_cast<long>((m.uordblks + m.hblkhd) / 1024);
}
}  // namespace

int main(int argc, char** argv) {
  const long actions = argc > 1 ? std::atol(argv[1]) : 10000;
  DrillDriver* driver = nullptr;
  long atStart = 0, afterRound = 0, heapAtStart = 0;
  return srednee::ui::runProgram(argc, argv, [&](srednee::ui::TForm1& form) {
    driver = new DrillDriver(form, actions);
    driver->recordLatencies = false;
    driver->onRestart = [&] {
      if (afterRound == 0) afterRound = statusKib("VmRSS");
    };
    auto* firstFrame = new FrameWatch(&form);
    firstFrame->arm(&form, [&] {
      atStart = statusKib("VmRSS");
      heapAtStart = heapInUseKib();
      driver->start([&] {
        std::printf("actions %ld\nchecks %ld\nmissed_frames %d\n", driver->actions(),
                    driver->checks(), driver->missedFrames());
        std::printf("rss_start_kib %ld\nrss_first_round_kib %ld\nrss_end_kib %ld\n", atStart,
                    afterRound, statusKib("VmRSS"));
        std::printf("heap_start_kib %ld\nheap_end_kib %ld\n", heapAtStart, heapInUseKib());
        std::fflush(stdout);
        QCoreApplication::quit();
      });
    });
  });
}
