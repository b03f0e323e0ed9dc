#include "ui/platform/start_watchdog.h"

#include <QStringList>
#include <QtGlobal>

#include <chrono>

#include "ui/platform/qt_messages.h"

namespace srednee::ui {

StartWatchdog::StartWatchdog()
    : thread_([this] {
        std::unique_lock lock(mutex_);
        if (done_.wait_for(lock, std::chrono::seconds(kSeconds), [this] { return up_; })) return;
        QStringList displays;
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
          if (!qEnvironmentVariableIsEmpty(name))
            displays << name + ("=" + qEnvironmentVariable(name));
        }
        cannotOpenAWindow({}, QString("the display did not answer within %1 s (%2)")
                                  .arg(kSeconds)
                                  .arg(displays.join(u", ")));
      }) {}

StartWatchdog::~StartWatchdog() {
  {
    const std::lock_guard lock(mutex_);
    up_ = true;
  }
  done_.notify_all();
  thread_.join();
}

}  // namespace srednee::ui
