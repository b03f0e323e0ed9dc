#pragma once
// Runs a pupil's events against a fresh main window on the offscreen
// platform and against the model side by side, and compares every display
// after every event.
//
// The feedback dialog is modal: the event that brings it up does not return
// until it is closed. The events that follow are therefore delivered from
// inside the dialog's own event loop (started from its Show event), and the
// comparison after the event that closes it is made once the program has
// returned from the dialog. A watchdog closes the dialog and fails the run
// when nothing moves for a while, so that no run can hang.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/ui/random_pupil/drill_model.h"
#include "tests/ui/random_pupil/events.h"

namespace pupil {

struct Divergence {
  size_t afterEvent = 0;  // 1-based; 0: before the first event
  std::string display;    // what differs
  std::string model;      // what the model expects
  std::string program;    // what the window shows

  std::string describe() const;
};

struct RunOutcome {
  std::vector<Event> events;  // the events delivered, in order
  std::optional<Divergence> divergence;
  bool closed = false;  // the program ended (by the last event)
  int dialogs = 0;      // feedback dialogs shown
  int drillsDone = 0;   // times all ten tasks were solved
};

// Gives the event at `index` (0-based) for the model's current state, or
// nothing when the run is over.
using EventSource = std::function<std::optional<Event>(const DrillModel& model, size_t index)>;

// Runs after every step of the model; the harness's own test plants a
// fault in the model with it, to see that the fault is found and cut down.
using ModelTamper = std::function<void(DrillModel& model)>;

RunOutcome drive(const EventSource& source, const ModelTamper& tamper = {});
RunOutcome replay(const std::vector<Event>& events, const ModelTamper& tamper = {});

// Keeps the offscreen platform's notes about what it cannot do (raise a
// window, grab the keyboard) and the test library's notes about ignored
// mouse events out of the log while pupils run.
class QuietPlatform {
 public:
  QuietPlatform();
  ~QuietPlatform();
  QuietPlatform(const QuietPlatform&) = delete;
  QuietPlatform& operator=(const QuietPlatform&) = delete;
};

}  // namespace pupil
