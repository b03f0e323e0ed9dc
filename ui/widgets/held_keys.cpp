#include "ui/widgets/held_keys.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QWindow>

#include "ui/platform/key_repeat.h"

namespace srednee::ui {

namespace {

bool isEnterOrSpace(int key) {
  return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
}

// On the application, seeing each key once: as it reaches its window, before
// any widget or the key preview.
class HeldKeys : public QObject {
 public:
  explicit HeldKeys(QObject& owner)
      : QObject(&owner), pressesWithoutReleases_(QGuiApplication::platformName() == u"xcb") {
    QCoreApplication::instance()->installEventFilter(this);
    // A release that went to another program's window is never seen here.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
              if (state != Qt::ApplicationActive) down_.clear();
            });
    // The release of the Enter that closed the dialog goes where X has the
    // focus then; while the focus moves back that may be no window of ours,
    // and the next press would pass for a repeat. The server knows.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this] {
      for (auto it = down_.begin(); it != down_.end();) {
        it = keyIsDownNow(it.value()) ? std::next(it) : down_.erase(it);
      }
    });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!watched->isWindowType()) return false;
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!isEnterOrSpace(key->key())) return false;
    if (event->type() == QEvent::KeyRelease) {
      if (!key->isAutoRepeat()) down_.remove(key->key());
      return false;
    }
    if (key->isAutoRepeat()) return true;
    if (!pressesWithoutReleases_) return false;
    if (down_.contains(key->key())) return true;
    down_.insert(key->key(), key->nativeScanCode());
    return false;
  }

 private:
  // Only X is asked to repeat without releases. Elsewhere Qt marks every
  // repeat, and a release lost to a window the dialog blocks (Wine gives
  // the release to the main window) would have held the key down for good.
  const bool pressesWithoutReleases_;
  QHash<int, quint32> down_;  // Qt's key to its X keycode
};

}  // namespace

void dropRepeatedEnterAndSpace([[maybe_unused]] QObject& owner) {
#if !defined(Q_OS_WIN)
  // Under Wine the release of the Enter that closed the dialog never
  // reached the drill, and the next Enter, marked as a repeat, was dropped.
  new HeldKeys(owner);
#endif
}

}  // namespace srednee::ui
