#pragma once
// A display that takes the connection and then never answers (a Wayland
// compositor that hangs, a stopped X server) keeps Qt 6.4 waiting inside
// the application object's constructor for ever, with no window and no word.

#include <condition_variable>
#include <mutex>
#include <thread>

namespace srednee::ui {

// Armed from its making to its end, which is to come once the application
// object is up: a start that has not come through by then ends with
// cannotOpenAWindow() (qt_messages.h), naming the displays it was given.
class StartWatchdog {
 public:
  static constexpr int kSeconds = 20;

  StartWatchdog();
  ~StartWatchdog();
  StartWatchdog(const StartWatchdog&) = delete;
  StartWatchdog& operator=(const StartWatchdog&) = delete;

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  bool up_ = false;
  std::thread thread_;
};

}  // namespace srednee::ui
