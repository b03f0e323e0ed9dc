#pragma once
// A seeded random pupil: clicks anywhere (on enabled, disabled and covered
// controls and on nothing), types any character, pastes anything, walks the
// tab cycle, and now and then sets out to do something on purpose (start,
// open a task, answer it right or wrong) so that runs get through whole
// drills. It looks at the model to choose, never at the program, and never
// ends the program before its last event.

#include <cstdint>
#include <optional>
#include <vector>

#include "tests/ui/random_pupil/drill_model.h"
#include "tests/ui/random_pupil/events.h"

namespace pupil {

class RandomPupil {
 public:
  // The seed is scrambled first: splitmix64 steps its state by a constant,
  // so states taken straight from neighbouring seeds would run one
  // sequence shifted by a step, and seeds 1, 2, 3 would be one pupil.
  explicit RandomPupil(uint64_t seed) : state_(scrambled(seed)) {}

  // The next event; it does not close the program.
  Event next(const DrillModel& model);
  // A last event that closes the program, or nothing while the dialog is
  // up (it must be closed first).
  std::optional<Event> closing(const DrillModel& model);

 private:
  static uint64_t scrambled(uint64_t seed);
  uint64_t bits();
  int below(int n) { return static_cast<int>(bits() % static_cast<uint64_t>(n)); }
  bool chance(int percent) { return below(100) < percent; }

  Event noise(const DrillModel& model);
  Event noiseInDialog(const DrillModel& model);
  void plan(const DrillModel& model);
  Event clickOn(Ctl c);
  Event clickAnywhere();
  Event key(Key k, bool shift = false);
  Event typed(char32_t c, bool ctrl = false);
  Event anyKey();
  Event anyCharacter();
  Event anyCommit();
  std::u16string anyText();
  Event screenReader(const DrillModel& model);
  Event sentStraight(const DrillModel& model);

  uint64_t state_;
  std::vector<Event> plan_;  // the steps of what the pupil set out to do
};

}  // namespace pupil
