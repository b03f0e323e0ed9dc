#include "core/spoken.h"

#include <algorithm>

namespace srednee {

namespace {

constexpr std::string_view kNoBreakSpace = "\u00A0";

// Spaces, tabs, line breaks and no-break spaces at either end go.
std::string_view trimmed(std::string_view text) {
  const auto spaceAtFront = [&text] {
    if (text.starts_with(kNoBreakSpace)) return kNoBreakSpace.size();
    return !text.empty() &&
                   std::string_view(" \t\n\v\f\r").find(text.front()) != std::string_view::npos
               ? std::size_t{1}
               : std::size_t{0};
  };
  const auto spaceAtBack = [&text] {
    if (text.ends_with(kNoBreakSpace)) return kNoBreakSpace.size();
    return !text.empty() &&
                   std::string_view(" \t\n\v\f\r").find(text.back()) != std::string_view::npos
               ? std::size_t{1}
               : std::size_t{0};
  };
  for (std::size_t n; (n = spaceAtFront()) != 0;) text.remove_prefix(n);
  for (std::size_t n; (n = spaceAtBack()) != 0;) text.remove_suffix(n);
  return text;
}

// The text without a colon (and the spaces around it) at its end.
std::string_view withoutFinalColon(std::string_view text) {
  text = trimmed(text);
  if (text.ends_with(':')) text.remove_suffix(1);
  return trimmed(text);
}

// Whether the text ends with a punctuation mark: the ASCII ones, the dashes,
// the ellipsis and the guillemets.
bool endsWithPunctuation(std::string_view text) {
  if (text.empty()) return false;
  if (std::string_view("!\"#%&'()*,-./:;?@[\\]_{}").find(text.back()) != std::string_view::npos) {
    return true;
  }
  for (std::string_view mark : {"–", "—", "…", "«", "»"}) {
    if (text.ends_with(mark)) return true;
  }
  return false;
}

}  // namespace

std::string fillIn(std::string_view pattern, std::initializer_list<std::string_view> values) {
  std::string out;
  auto value = values.begin();
  for (std::size_t at = 0;;) {
    const std::size_t hole = pattern.find("{}", at);
    if (hole == std::string_view::npos || value == values.end()) {
      out += pattern.substr(at);
      return out;
    }
    out += pattern.substr(at, hole - at);
    out += *value++;
    at = hole + 2;
  }
}

std::string attemptPhrase(const Words& words, std::string_view attempt, int taskCount) {
  return fillIn(words.attemptPhrase, {attempt, std::to_string(taskCount)});
}

std::string percentPhrase(const Words& words, std::string_view percent) {
  return fillIn(words.percentPhrase, {percent});
}

std::string errorsPhrase(const Words& words, std::string_view errors) {
  return fillIn(words.errorsPhrase, {errors});
}

std::string spokenCaption(std::string_view caption) {
  return std::string(withoutFinalColon(caption));
}

std::string spokenTask(const Words& words, std::string_view statement, std::string_view unit) {
  // "… равно:" ends where the answer would follow; a colon inside
  // ("следующим образом: 5; 7; …") is a pause before a list.
  std::string task(withoutFinalColon(statement));
  std::replace(task.begin(), task.end(), ':', ',');
  const std::string_view shown = trimmed(unit);
  if (shown.empty()) return task;
  // The unit words as the screen abbreviates them, said in full.
  std::string_view said = shown;
  for (const UnitWords& u : words.units) {
    if (u.shown == shown) said = u.said;
  }
  if (!task.empty() && !endsWithPunctuation(task)) task += '.';
  return fillIn(words.taskWithUnit, {task, said});
}

std::string spokenCounts(const Words& words, std::string_view percent, std::string_view errors) {
  return fillIn(words.countsPhrase, {percentPhrase(words, percent), errorsPhrase(words, errors)});
}

}  // namespace srednee
