#include "core/spoken.h"

namespace srednee {

namespace {

constexpr std::string_view kNoBreakSpace = "\u00A0";
constexpr std::string_view kSpaces = " \t\n\v\f\r";

// Spaces, tabs, line breaks and no-break spaces at either end go.
std::string_view trimmed(std::string_view text) {
  for (;;) {
    if (text.starts_with(kNoBreakSpace)) {
      text.remove_prefix(kNoBreakSpace.size());
    } else if (!text.empty() && kSpaces.find(text.front()) != std::string_view::npos) {
      text.remove_prefix(1);
    } else if (text.ends_with(kNoBreakSpace)) {
      text.remove_suffix(kNoBreakSpace.size());
    } else if (!text.empty() && kSpaces.find(text.back()) != std::string_view::npos) {
      text.remove_suffix(1);
    } else {
      return text;
    }
  }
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
  for (std::size_t at = 0; at < pattern.size(); ++at) {
    if (value != values.end() && pattern.substr(at, 2) == "{}") {
      out += *value++;
      ++at;
    } else {
      out += pattern[at];
    }
  }
  return out;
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
  std::string task;
  for (char c : withoutFinalColon(statement)) task += c == ':' ? ',' : c;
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
