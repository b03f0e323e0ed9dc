#include "bench/drill_driver.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QTimer>

#include <cstdlib>
#include <cstring>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_TOGGLE_COLLECT \
  do {                           \
  } while (0)
#endif

#include "core/catalogue.h"
#include "core/drill.h"
#include "testkit/window_parts.h"
#include "ui/feedback_dialog.h"
#include "ui/main_window.h"

namespace srednee::bench {

namespace {
constexpr int kFrameTimeoutMs = 1000;

// Under callgrind --collect-atstart=no, SREDNEE_BENCH_COLLECT=dialog counts
// only from each click on "проверить" to the dialog's first frame, =window
// only from each "Ok" to the main window's frame. Outside valgrind the
// toggle costs nothing.
enum class Span { None, Dialog, Window };
Span collectedSpan() {
  static const Span span = [] {
    const char* v = std::getenv("SREDNEE_BENCH_COLLECT");
    if (v && std::strcmp(v, "dialog") == 0) return Span::Dialog;
    if (v && std::strcmp(v, "window") == 0) return Span::Window;
    return Span::None;
  }();
  return span;
}
void toggleCollect(Span span) {
  if (span == collectedSpan()) CALLGRIND_TOGGLE_COLLECT;
}
}  // namespace

DrillDriver::DrillDriver(ui::MainWindow& form, long actions)
    : QObject(&form), form_(form), limit_(actions) {
  // One timer for the frame awaited, so that the driver keeps no pile of
  // pending timeouts of its own in the long lesson's memory.
  timeout_.setSingleShot(true);
  timeout_.setInterval(kFrameTimeoutMs);
  timeout_.callOnTimeout(this, [this] {
    ++missed_;
    frames_.disarm();
    if (onTimeout_) onTimeout_();
  });
}

void DrillDriver::start(std::function<void()> finished) {
  finished_ = std::move(finished);
  next();
}

void DrillDriver::next() {
  QMetaObject::invokeMethod(
      this, [this] { step(); }, Qt::QueuedConnection);
}

void DrillDriver::step() {
  if (actions_ >= limit_) {
    finished_();
    return;
  }
  ++actions_;
  if (parts(form_).taskPanel->height() == 0) {
    parts(form_).startButton->click();  // "начинаем" opens the panel and the current task
  } else if (form_.drill().state().restartOffered) {
    parts(form_).checkButton->click();
    if (onRestart) onRestart();
  } else if (!parts(form_).answerField->isEnabled()) {
    openTask();
  } else if (parts(form_).answerField->text().isEmpty()) {
    typeAnswer();
  } else {
    check();
    return;  // goes on when the dialog is closed and the window repainted
  }
  next();
}

void DrillDriver::openTask() {
  const Drill& drill = form_.drill();
  for (int n = 1; n <= kTaskCount; ++n) {
    if (!drill.solved(n) && parts(form_).taskButtons[n]->isEnabled()) {
      parts(form_).taskButtons[n]->click();
      return;
    }
  }
}

void DrillDriver::typeAnswer() {
  const bool wrong = checks_ % 3 == 2;
  const std::string answer =
      wrong ? "0" : form_.drill().catalogue().answerText(form_.drill().currentTask());
  for (char c : answer) {
    // Through the key filters, as typing goes.
    const QString text(QChar::fromLatin1(c));
    QKeyEvent press(QEvent::KeyPress, c == ',' ? Qt::Key_Comma : Qt::Key_0 + (c - '0'),
                    Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, press.key(), Qt::NoModifier, text);
    QCoreApplication::sendEvent(parts(form_).answerField, &press);
    QCoreApplication::sendEvent(parts(form_).answerField, &release);
  }
}

void DrillDriver::check() {
  ++checks_;
  checkReturned_ = dialogPainted_ = windowPainted_ = false;
  frames_.arm(parts(form_).feedbackDialog, [this] {
    timeout_.stop();
    if (dialogPainted_) return;
    toggleCollect(Span::Dialog);
    dialogPainted_ = true;
    if (recordLatencies) toDialog_.push_back(steadyMs() - clickedAt_);
    closeDialog();
  });
  onTimeout_ = [this] {
    toggleCollect(Span::Dialog);
    dialogPainted_ = true;
    closeDialog();
  };
  timeout_.start();
  clickedAt_ = steadyMs();
  toggleCollect(Span::Dialog);
  parts(form_).checkButton->click();  // returns when "Ok" has closed the dialog
  checkReturned_ = true;
  afterCheck();
}

void DrillDriver::closeDialog() {
  ++actions_;
  frames_.arm(&form_, [this] {
    timeout_.stop();
    if (windowPainted_) return;
    toggleCollect(Span::Window);
    if (recordLatencies) toWindow_.push_back(steadyMs() - clickedAt_);
    windowPainted_ = true;
    afterCheck();
  });
  onTimeout_ = [this] {
    toggleCollect(Span::Window);
    windowPainted_ = true;
    afterCheck();
  };
  timeout_.start();
  clickedAt_ = steadyMs();
  toggleCollect(Span::Window);
  parts(*parts(form_).feedbackDialog).okButton->click();
}

void DrillDriver::afterCheck() {
  // The next action waits for the frame, or its own paint would be taken
  // for the one that "Ok" caused.
  if (checkReturned_ && windowPainted_) next();
}

}  // namespace srednee::bench
