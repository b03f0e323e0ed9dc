#include "core/task_buttons.h"

#include <algorithm>

namespace srednee {

namespace {

constexpr int kRowLeft = 140;
constexpr int kRowTop = 525;
constexpr int kHeight = 33;
constexpr int kPitch = 40;
constexpr int kGap = 5;
// The close button stands at 816, with the panel's 16 px margin before it.
constexpr int kRowEnd = 800;

}  // namespace

Box taskButtonBox(int n, int count) {
  const int pitch = std::clamp((kRowEnd - kRowLeft + kGap) / std::max(count, 1), kGap + 1, kPitch);
  return {kRowLeft + (n - 1) * pitch, kRowTop, pitch - kGap, kHeight};
}

}  // namespace srednee
