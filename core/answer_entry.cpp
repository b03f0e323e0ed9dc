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

std::string filterAnswerKeys(std::u32string_view keys, std::string_view currentText,
                             std::size_t room) {
  // Of the growing text, the key filter looks only for a comma: standing in
  // for it by one keeps each key's cost constant.
  bool comma = currentText.find(',') != std::string_view::npos;
  std::string inserted;
  for (const char32_t key : keys) {
    if (inserted.size() >= room) break;
    const auto accepted = filterAnswerKey(key, comma ? "," : "");
    if (!accepted || *accepted == '\b') continue;
    inserted += *accepted;
    comma = comma || *accepted == ',';
  }
  return inserted;
}

}  // namespace srednee
