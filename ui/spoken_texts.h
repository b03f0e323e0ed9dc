#pragma once
// What a screen reader is given to say for the drill, where the screen's own
// texts would not read well aloud: the counters as one phrase each, the task
// with its unit, the counts after a check. None of it is ever shown.
//
// Readers leave punctuation to the speech synthesizer, which at their usual
// level says a colon or a semicolon by name («двоеточие»); so these texts
// carry no colon, and the screen's captions lose theirs.

#include <QString>

namespace srednee::ui {

// «задание 1 из 10», «выполнено 10 %», «ошибок 1»: a counter's caption and
// number read as one phrase.
QString attemptPhrase(const QString& attempt);
QString percentPhrase(const QString& percent);
QString errorsPhrase(const QString& errors);

// A caption read without its trailing " : " («вводим ответ»).
QString spokenCaption(const QString& caption);

// The task as the answer field describes it: the statement, its colons
// turned into pauses, then what the answer is counted in («Ответ в
// рублях.»), where the task has a unit word.
QString spokenTask(const QString& statement, const QString& unit);

// After a check: the counts as they now stand, «выполнено 10 %, ошибок 1.»
QString spokenCounts(const QString& percent, const QString& errors);

}  // namespace srednee::ui
