#pragma once
// What every benchmark here shares: clocks, the process's own memory
// figures, order statistics, and the moment a window's frame is done.

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <vector>

#if defined(_WIN32)
#include <windows.h>
#include <psapi.h>
#else
#include <sys/resource.h>
#endif

namespace srednee::bench {

// For intervals inside one process.
inline double steadyMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// A field of /proc/self/status in KiB ("VmHWM", "VmRSS"); -1 if absent.
inline long statusKib(const char* field) {
  long kib = -1;
  if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
    char line[256];
    const std::size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f)) {
      if (std::strncmp(line, field, n) == 0 && line[n] == ':') {
        kib = std::strtol(line + n + 1, nullptr, 10);
        break;
      }
    }
    std::fclose(f);
  }
  return kib;
}

// The p-th quantile (0..1) by nearest rank; the median is quantile(v, 0.5).
inline double quantile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const auto rank = static_cast<std::size_t>(p * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(rank, v.size() - 1)];
}

// Calls `done` once, right after the window's next frame: the first expose
// of its native window (which repaints what is dirty and flushes the backing
// store; a window uncovered by a closing dialog gets no paint event at all,
// Qt just flushes it again) or the first repaint pass that paints any of its
// widgets. Both run within the one event that started them, so a call
// queued from there runs once the frame has been handed to the display.
// The whole application is watched, not the window alone: a repaint inside
// an opaque child (the white task panel) sends the window no paint event.
class FrameWatch : public QObject {
 public:
  explicit FrameWatch(QObject* parent = nullptr) : QObject(parent) {
    qApp->installEventFilter(this);
  }

  void arm(QWidget* window, std::function<void()> done) {
    window_ = window;
    done_ = std::move(done);
  }
  void disarm() { window_ = nullptr; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (window_ && isFrame(watched, event)) {
      window_ = nullptr;
      QMetaObject::invokeMethod(this, std::move(done_), Qt::QueuedConnection);
    }
    return false;
  }

 private:
  bool isFrame(QObject* watched, QEvent* event) const {
    if (event->type() == QEvent::Paint) {
      return watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == window_;
    }
    if (event->type() == QEvent::Expose) {
      // Qt has marked the window exposed or not before it sends the event.
      return watched == window_->windowHandle() && window_->windowHandle()->isExposed();
    }
    return false;
  }

  QWidget* window_ = nullptr;
  std::function<void()> done_;
};

// User and system time of all the process's threads up to now.
inline double cpuMsSoFar() {
#if defined(_WIN32)
  FILETIME created, ended, kernel, user;
  GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
  const auto ticks = [](const FILETIME& t) {
    return (static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime;
  };
  return static_cast<double>(ticks(kernel) + ticks(user)) / 1e4;  // 100 ns ticks
#else
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
#endif
}

// The peak resident memory so far in KiB (Windows: the peak working set).
inline long peakKib() {
#if defined(_WIN32)
  PROCESS_MEMORY_COUNTERS counters{};
  if (!K32GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters)) return -1;
  return static_cast<long>(counters.PeakWorkingSetSize / 1024);
#else
  return statusKib("VmHWM");
#endif
}

// For the start-up benchmarks: once `window`'s first frame is done, prints
// the time since the parent's clock reading passed in SREDNEE_BENCH_T0
// (bash's $EPOCHREALTIME, taken right before the exec) and the peak memory
// so far, then ends the process on the spot: start-up is over, and what
// tearing down would cost is no part of it (nor of a profile of it).
inline void reportFirstFrame(QWidget& window) {
  auto* watch = new FrameWatch(&window);
  watch->arm(&window, [] {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    double ms = -1;
    if (const char* t0 = std::getenv("SREDNEE_BENCH_T0")) {
      // "seconds.micros" with the locale's separator: keep the digits only.
      std::int64_t us = 0;
      for (const char* c = t0; *c; ++c) {
        if (*c >= '0' && *c <= '9') us = us * 10 + (*c - '0');
      }
      const std::int64_t nowUs = std::int64_t{now.tv_sec} * 1000000 + now.tv_nsec / 1000;
      ms = static_cast<double>(nowUs - us) / 1e3;
    }
    const double cpuMs = cpuMsSoFar();
    std::printf("first_frame_ms %.3f\ncpu_ms %.3f\npeak_kib %ld\n", ms, cpuMs, peakKib());
    std::fflush(stdout);
    std::_Exit(0);
  });
}

}  // namespace srednee::bench
