#pragma once
// One key typed at the end of the answer field, the way the field takes it:
// a backspace erasing the last character, anything else through the
// drill's insertion filter and appended.

#include <string>

#include "core/answer_entry.h"

namespace srednee {

// Returns whether the text changed.
inline bool typeAtEnd(char32_t key, std::string& text) {
  if (key == kBackspace) {
    if (text.empty()) return false;
    text.pop_back();
    return true;
  }
  const std::string taken = filterAnswerKeys(std::u32string(1, key), text, 1);
  text += taken;
  return !taken.empty();
}

}  // namespace srednee
