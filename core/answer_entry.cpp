/*
 * Tests one typed key against the field's current text: with "3,5" there, another "." or ","
 * yields nothing, while "7" passes.
 */
#include "core/answer_entry.h"

namespace srednee {

std::optional<char> filterAnswerKey(char32_t key, std::string_view currentText) {
  if (key == kBackspace) return '\b';
  if (key == U',' || key == U'.') {
    if (currentText.find(',') != std::string_view::npos) return std::nullopt;
    return ',';
  }
  if (key >= U'0' && key <= U'9') return static_cast<char>(key);
  return std::nullopt;
}

}  // namespace srednee
