/*
 * Compares the phrases built by the core/spoken.h helpers with literal Russian texts, first
 * through a table run over the shipped words and the lesson's tasks, then by calling the
 * placeholder filling directly.
 */
#include "core/spoken.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/lesson.h"

namespace srednee {
namespace {

// The helper's result is stored as the table is built, so the loop only compares; the name just
// labels a failure.
struct Said {
  const char* name;
  std::string text;
  std::string expected;
};

TEST(Spoken, ThePhrasesOfTheShippedWords) {
  // Tasks 1 and 6 are spelled out, so rewording them in the lesson breaks their rows, while task 5
  // takes its statement from the lesson and pins only the added unit sentence.
  const std::vector<Said> cases = {
      {"attempt", attemptPhrase(kRussian, "3", kTaskCount), "задание 3 из 10"},
      {"percent", percentPhrase(kRussian, "33,5"), "выполнено 33,5 %"},
      {"errors", errorsPhrase(kRussian, "0"), "ошибок 0"},
      {"counts", spokenCounts(kRussian, "10", "1"), "выполнено 10 %, ошибок 1."},
      {"caption without its colon", spokenCaption(kRussian.answerCaption), "вводим ответ"},
      {"caption without its colon", spokenCaption(kRussian.taskButtonsCaption), "задания"},
      {"final colon goes", spokenTask(kRussian, kLesson.task(1).statement, ""),
       "Среднее арифметическое чисел 2, 4, 6, и 0 равно"},
      {"unit said in full", spokenTask(kRussian, kLesson.task(5).statement, "руб"),
       std::string(kLesson.task(5).statement) + " Ответ в рублях."},
      {"trailing space goes", spokenTask(kRussian, kLesson.task(6).statement, "шт"),
       "Миша, Коля и Петя были в походе. Подойдя к лесу, они решили сделать привал. У Миши было 2 "
       "пирожка, у Пети — 4 и у Коли — 6. Все пирожки мальчики разделили поровну и съели. "
       "Сколько пирожков съел каждый? Ответ в штуках."},
      {"inner colon a pause", spokenTask(kRussian, "изменялась так: 5; 7", ""),
       "изменялась так, 5; 7"},
      {"a point before the unit", spokenTask(kRussian, "Сколько стоил билет", "руб"),
       "Сколько стоил билет. Ответ в рублях."},
      {"an unknown unit as shown", spokenTask(kRussian, "Сколько?", " кг "), "Сколько? Ответ кг."},
      {"no-break spaces trimmed", spokenTask(kRussian, "\u00A0равно :\u00A0", ""), "равно"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.text, c.expected) << c.name;
}

TEST(Spoken, FillInTakesTheValuesInOrder) {
  EXPECT_EQ(fillIn("{} из {}", {"1", "10"}), "1 из 10");
  EXPECT_EQ(fillIn("{} и {}", {"1"}), "1 и {}") << "a hole without a value stays";
  // A value without a hole is dropped.
  EXPECT_EQ(fillIn("без", {"1"}), "без");
  // Searching from the start after each value would put "x" into the braces just inserted and give
  // "x{}".
  EXPECT_EQ(fillIn("{}{}", {"{}", "x"}), "{}x") << "a value is not filled again";
}

}  // namespace
}  // namespace srednee
