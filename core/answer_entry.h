#pragma once
// What the answer field lets through: digits, one decimal comma and
// backspace. Pure functions, so that a table of keystrokes covers them.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace srednee {

inline constexpr char32_t kBackspace = 8;

// The character the field inserts for a typed key, or nothing when the key
// is discarded. "." becomes ","; a comma is refused when the current text
// already holds one, wherever the caret or the selection is.
std::optional<char> filterAnswerKey(char32_t key, std::string_view currentText);

// What the field inserts for keys that arrive together (a paste, a drop, an
// on-screen keyboard's word): each key filtered as if typed, the text
// growing as it goes, backspace skipped, at most `room` characters.
// Linear in the keys, however long the paste.
std::string filterAnswerKeys(std::u32string_view keys, std::string_view currentText,
                             std::size_t room);

// Any text at all makes the check available; an empty one changes nothing.
inline bool answerEnablesCheck(std::string_view text) { return !text.empty(); }

}  // namespace srednee
