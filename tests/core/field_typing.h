#pragma once
// One key typed at the end of the answer field, the way the field takes it:
// through the filter, a let-through backspace erasing the last character,
// anything else appended.

#include <string>

#include "core/answer_entry.h"

namespace srednee {

// Returns whether the text changed.
inline bool typeAtEnd(char32_t key, std::string& text) {
  const auto passed = filterAnswerKey(key, text);
  if (!passed) return false;
  if (*passed == '\b') {
    if (text.empty()) return false;
    text.pop_back();
  } else {
    text += *passed;
  }
  return true;
}

}  // namespace srednee
