#pragma once
// What the answer field lets through: digits, one decimal comma and
// backspace. Pure functions, so that a table of keystrokes covers them.

#include <optional>
#include <string_view>

namespace srednee {

inline constexpr char32_t kBackspace = 8;

// The character the field inserts for a typed key, or nothing when the key
// is discarded. "." becomes ","; a comma is refused when the current text
// already holds one, wherever the caret or the selection is.
std::optional<char> filterAnswerKey(char32_t key, std::string_view currentText);

// Any text at all makes the check available; an empty one changes nothing.
inline bool answerEnablesCheck(std::string_view text) { return !text.empty(); }

}  // namespace srednee
