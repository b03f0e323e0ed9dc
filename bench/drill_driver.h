#pragma once
// Plays the lesson on the real main window as a pupil would, one action per
// turn of the event loop: open a task, type its answer key by key, check,
// close the feedback dialog with "Ok", and start over after ten. Every third
// answer is wrong, so that both messages are shown.
//
// "проверить" shows the dialog with QDialog::exec, so the check's click
// returns only once the dialog is closed: the dialog is watched and closed
// from inside that nested loop, never by blocking.

#include <QObject>
#include <QTimer>

#include <functional>
#include <vector>

#include "bench/support.h"

namespace srednee::ui {
class MainWindow;
}

namespace srednee::bench {

class DrillDriver : public QObject {
 public:
  // Lives as long as the window.
  DrillDriver(ui::MainWindow& form, long actions);

  // Off, the driver keeps no samples, so that the long lesson's memory
  // figures are the program's alone.
  bool recordLatencies = true;
  long checks() const { return checks_; }

  // Runs the actions, then calls `finished` from the event loop.
  void start(std::function<void()> finished);
  // Called after each start over.
  std::function<void()> onRestart;

  long actions() const { return actions_; }
  // Per check: from the click on "проверить" to the dialog's first frame,
  // and from the click on "Ok" to the main window's next frame.
  const std::vector<double>& checkToDialogMs() const { return toDialog_; }
  const std::vector<double>& okToWindowMs() const { return toWindow_; }
  // Frames that never came within a second (the step went on without).
  int missedFrames() const { return missed_; }

 private:
  void next();
  void step();
  void openTask();
  void typeAnswer();
  void check();
  void closeDialog();
  void afterCheck();

  ui::MainWindow& form_;
  long limit_;
  long actions_ = 0;
  long checks_ = 0;
  std::function<void()> finished_;
  FrameWatch frames_;
  QTimer timeout_;                   // the frame awaited did not come
  std::function<void()> onTimeout_;  // what then goes on instead
  double clickedAt_ = 0;
  bool checkReturned_ = false;
  bool dialogPainted_ = false;
  bool windowPainted_ = false;
  int missed_ = 0;
  std::vector<double> toDialog_, toWindow_;
};

}  // namespace srednee::bench
