#pragma once
// What a screen reader is given to say for the drill, where the screen's own
// texts would not read well aloud: the counters as one phrase each, the task
// with its unit, the counts after a check. None of it is ever shown.
//
// Readers leave punctuation to the speech synthesizer, which at their usual
// level says a colon or a semicolon by name («двоеточие»); so these texts
// carry no colon, and the screen's captions lose theirs.

#include <initializer_list>
#include <string>
#include <string_view>

#include "core/words.h"

namespace srednee {

// The pattern with each "{}" replaced by the next of the values.
std::string fillIn(std::string_view pattern, std::initializer_list<std::string_view> values);

// «задание 1 из 10», «выполнено 10 %», «ошибок 1»: a counter's caption and
// figure read as one phrase.
std::string attemptPhrase(const Words& words, std::string_view attempt, int taskCount);
std::string percentPhrase(const Words& words, std::string_view percent);
std::string errorsPhrase(const Words& words, std::string_view errors);

// A caption read without its trailing " : " («вводим ответ»).
std::string spokenCaption(std::string_view caption);

// The task as the answer field describes it: the statement, its colons
// turned into pauses, then what the answer is counted in («Ответ в
// рублях.»), where the task has a unit word.
std::string spokenTask(const Words& words, std::string_view statement, std::string_view unit);

// After a check: the counts as they now stand, «выполнено 10 %, ошибок 1.»
std::string spokenCounts(const Words& words, std::string_view percent, std::string_view errors);

}  // namespace srednee
