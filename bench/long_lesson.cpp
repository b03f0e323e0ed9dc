// A long lesson: ten thousand actions on the real main window (open a task,
// type, check, close the dialog, start over after ten). The resident memory
// (anonymous, file-backed and shared parts) and the heap in use are read at
// the first frame, then after the first round of ten tasks, half-way and at
// the end, each at a start-over, so at the same point of the drill. The
// first round fills what Qt fills once: the dialog's native window and its
// backing store, the code run for the first time, glyphs and cached button
// faces. What a leak adds grows with the actions, so it shows from there on,
// and above all in the second half.

#include <cstdio>
#include <cstdlib>

#include <malloc.h>

#include "bench/drill_driver.h"
#include "ui/main_window.h"
#include "ui/startup.h"

using namespace srednee::bench;

namespace {

struct Sample {
  long actions = -1;
  long rssKib = 0, anonKib = 0, fileKib = 0, shmemKib = 0, heapKib = 0;
};

Sample sample(long actions) {
  const struct mallinfo2 m = mallinfo2();
  return {actions,
          statusKib("VmRSS"),
          statusKib("RssAnon"),
          statusKib("RssFile"),
          statusKib("RssShmem"),
          static_cast<long>((m.uordblks + m.hblkhd) / 1024)};
}

void print(const char* name, const Sample& s) {
  std::printf(
      "%s_actions %ld\n%s_rss_kib %ld\n%s_anon_kib %ld\n%s_file_kib %ld\n"
      "%s_shmem_kib %ld\n%s_heap_kib %ld\n",
      name, s.actions, name, s.rssKib, name, s.anonKib, name, s.fileKib, name, s.shmemKib, name,
      s.heapKib);
}

}  // namespace

int main(int argc, char** argv) {
  const long actions = argc > 1 ? std::atol(argv[1]) : 10000;
  const bool everyRound = std::getenv("SREDNEE_BENCH_ROUNDS") != nullptr;
  DrillDriver* driver = nullptr;
  Sample atStart, afterFirstRound, atHalf, lastRound;
  long rounds = 0;
  return srednee::ui::runProgram(argc, argv, [&](srednee::ui::MainWindow& form) {
    driver = new DrillDriver(form, actions);
    driver->recordLatencies = false;
    driver->onRestart = [&] {
      ++rounds;
      if (rounds == 1) afterFirstRound = sample(driver->actions());
      if (atHalf.actions < 0 && driver->actions() >= actions / 2)
        atHalf = sample(driver->actions());
      lastRound = sample(driver->actions());
      if (everyRound) {
        const Sample s = sample(driver->actions());
        std::fprintf(stderr, "round %ld actions %ld rss %ld anon %ld file %ld shmem %ld heap %ld\n",
                     rounds, s.actions, s.rssKib, s.anonKib, s.fileKib, s.shmemKib, s.heapKib);
      }
    };
    auto* firstFrame = new FrameWatch(&form);
    firstFrame->arm(&form, [&] {
      atStart = sample(0);
      driver->start([&] {
        const Sample atEnd = lastRound.actions < 0 ? sample(driver->actions()) : lastRound;
        std::printf("actions %ld\nchecks %ld\nrounds %ld\nmissed_frames %d\n", driver->actions(),
                    driver->checks(), rounds, driver->missedFrames());
        print("start", atStart);
        print("first_round", afterFirstRound.actions < 0 ? atEnd : afterFirstRound);
        print("half", atHalf.actions < 0 ? atEnd : atHalf);
        print("end", atEnd);
        std::fflush(stdout);
        QCoreApplication::quit();
      });
    });
  });
}
