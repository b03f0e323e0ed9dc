#include "core/lesson.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core/number_text.h"

namespace srednee {
namespace {

// The spaces of a statement between two visible marks, spelled out: "s" for
// a space, "n" for a no-break space.
std::string spacesBetween(std::string_view text, std::string_view from, std::string_view to) {
  auto begin = text.find(from);
  EXPECT_NE(begin, std::string_view::npos) << from;
  begin += from.size();
  // The search starts behind the first mark, so an earlier occurrence of the second one is passed
  // over.
  const auto end = text.find(to, begin);
  EXPECT_NE(end, std::string_view::npos) << to;
  std::string spelled;
  for (auto i = begin; i < end;) {
    if (text[i] == ' ') {
      spelled += 's';
      ++i;
    } else if (text.substr(i, 2) == "\u00A0") {
      spelled += 'n';
      // A no-break space takes two bytes in UTF-8, hence the two-byte comparison and step.
      i += 2;
    } else {
      spelled += '?';
      ++i;
    }
  }
  return spelled;
}

TEST(Catalogue, Task7SeparatesItsGradesWithSpacesAndNoBreakSpaces) {
  const std::string_view t = kLesson.task(7).statement;
  const auto grades = t.substr(t.find("оценки") + std::string_view("оценки").size());
  std::string spelled;
  for (std::size_t i = 0; i < grades.size() && spelled.size() < 64;) {
    const auto c = static_cast<unsigned char>(grades[i]);
    if (c == ' ') {
      spelled += 's';
      ++i;
    } else if (grades.substr(i, 2) == "\u00A0") {
      spelled += 'n';
      i += 2;
    } else if (c >= '0' && c <= '9') {
      spelled += grades[i];
      ++i;
    } else {
      break;  // "Как"
    }
  }
  EXPECT_EQ(spelled, "sss4nns5nns3nns4nns5nns4nns3sns3nns4sss5sssss");
}

TEST(Catalogue, StatementsKeepTheirInvisibleCharacters) {
  EXPECT_TRUE(kLesson.task(6).statement.ends_with("каждый? "));
  EXPECT_FALSE(kLesson.task(6).statement.ends_with("  "));
  EXPECT_NE(kLesson.task(6).statement.find("у Пети — 4 и у Коли — 6."), std::string_view::npos);
  EXPECT_NE(kLesson.task(4).statement.find("В 5 \"а\"- 27 ученика, в 5 \"б\"-22, а в 5 \"в\"-20."),
            std::string_view::npos);
  EXPECT_EQ(spacesBetween(kLesson.task(5).statement, "собой", "45"), "sss");
  EXPECT_EQ(spacesBetween(kLesson.task(5).statement, "17.", "На"), "sss");
  EXPECT_EQ(spacesBetween(kLesson.task(8).statement, "3; 5", "градусов"), "ss");
  EXPECT_EQ(spacesBetween(kLesson.task(8).statement, "градусов.", "Какова"), "sssss");
  EXPECT_EQ(spacesBetween(kLesson.task(9).statement, "оценки", "5,3"), "ss");
  EXPECT_EQ(spacesBetween(kLesson.task(10).statement, "в третий час", "в пробке"), "ss");
  for (int n = 1; n <= kTaskCount; ++n) {
    if (n == 7) continue;
    EXPECT_EQ(kLesson.task(n).statement.find("\u00A0"), std::string_view::npos) << n;
  }
}

// The numbers of a statement in tenths: "5,3" is 53, "45" is 450. A comma
// between two digits is a decimal one; "2, 4" are two numbers.
std::vector<long long> numbersInTenths(std::string_view text) {
  const auto digit = [&](std::size_t i) {
    return i < text.size() && text[i] >= '0' && text[i] <= '9';
  };
  std::vector<long long> numbers;
  for (std::size_t i = 0; i < text.size();) {
    if (!digit(i)) {
      ++i;
      continue;
    }
    long long value = 0;
    for (; digit(i); ++i) value = value * 10 + (text[i] - '0');
    value *= 10;
    if (text.substr(i, 1) == "," && digit(i + 1)) {
      value += text[i + 1] - '0';
      i += 2;
      EXPECT_FALSE(digit(i)) << "more than one decimal in " << text;
    }
    numbers.push_back(value);
  }
  return numbers;
}

// The tasks that ask for the mean of every number they state.
constexpr std::array kPlainMeans = {1, 2, 3, 6, 7, 8, 9, 10};

// Their answers follow from the statements the pupil reads, so that a
// statement and its answer cannot drift apart. The quotient of two exact
// integers is the double nearest the mean, as a literal of it is.
double meanOfStatement(int n) {
  const std::vector<long long> tenths = numbersInTenths(kLesson.task(n).statement);
  long long sum = 0;
  for (const long long t : tenths) sum += t;
  return static_cast<double>(sum) / static_cast<double>(10 * tenths.size());
}

TEST(Catalogue, PlainMeansAreTheMeansOfTheirStatements) {
  EXPECT_EQ(numbersInTenths(kLesson.task(9).statement).size(), 9u);
  EXPECT_EQ(numbersInTenths(kLesson.task(1).statement), (std::vector<long long>{20, 40, 60, 0}));
  for (const int n : kPlainMeans) {
    EXPECT_EQ(kLesson.task(n).answer, meanOfStatement(n)) << n;
    EXPECT_EQ(kLesson.answerText(n), floatToText(meanOfStatement(n), ",")) << n;
  }
}

// Tasks 4 and 5 state more numbers than they average (the classes' names,
// the tickets), so their answers are written out.
TEST(Catalogue, AnswerTextsAndUnitWords) {
  EXPECT_EQ(kLesson.answerText(4), "23");
  EXPECT_EQ(kLesson.answerText(5), "30");
  const std::array<std::string_view, kTaskCount> words = {"",   "", "",      "", "руб",
                                                          "шт", "", "град.", "", "км/ч"};
  for (int n = 1; n <= kTaskCount; ++n) EXPECT_EQ(kLesson.task(n).unit, words[n - 1]) << n;
}

TEST(Catalogue, Task9AnswerIsTypableWhateverTheSeparator) {
  EXPECT_EQ(kLesson.task(9).answer, 5.2);
  // The expected text keeps the comma the answer field produces, while the
  // plain rule follows the separator it is given.
  EXPECT_EQ(kLesson.answerText(9), "5,2");
  EXPECT_EQ(floatToText(kLesson.task(9).answer, "."), "5.2");
}

}  // namespace
}  // namespace srednee
