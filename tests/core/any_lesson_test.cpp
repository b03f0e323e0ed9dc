// The drill over any catalogue and any word table: the shipped ten tasks in
// Russian, and three tasks in English that the program does not ship. Each
// case compares the drill's whole state, and what it showed against the
// tables it was given.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/drill.h"
#include "core/number_text.h"
#include "core/spoken.h"
#include "tests/core/other_lessons.h"
#include "tests/core/recording_view.h"

namespace srednee {

void PrintTo(const DrillState& s, std::ostream* os) {
  *os << "{task " << s.currentTask << ", right " << s.rightAnswers << ", attempt " << s.attempt
      << ", percent " << s.percent << ", errors " << s.errors << ", answer \"" << s.answer
      << "\", restart " << s.restartOffered << ", solved";
  for (std::size_t n = 1; n < s.solved.size(); ++n) *os << ' ' << (s.solved[n] ? 1 : 0);
  *os << '}';
}

namespace {

struct Lesson {
  const char* name;
  const Catalogue* catalogue;
  const Words* words;
};

std::ostream& operator<<(std::ostream& os, const Lesson& l) { return os << l.name; }

std::u32string keysOf(const std::string& text) { return {text.begin(), text.end()}; }

class AnyLesson : public testing::TestWithParam<Lesson> {
 protected:
  const Catalogue& catalogue() const { return *GetParam().catalogue; }
  const Words& words() const { return *GetParam().words; }
  int count() const { return catalogue().count(); }

  // The state of a drill just started, with task n open at attempt a.
  DrillState opened(int n, int a) const {
    DrillState s;
    s.solved.assign(static_cast<std::size_t>(count()) + 1, false);
    s.currentTask = n;
    s.attempt = a;
    return s;
  }

  RecordingView view{catalogue(), words()};
};

TEST_P(AnyLesson, StartOpensTheFirstTaskFromTheCatalogue) {
  view.drill.showFirstCounters();
  view.drill.start();
  EXPECT_EQ(view.drill.state(), opened(1, 1));
  EXPECT_EQ(view.buttons.size(), static_cast<std::size_t>(count()) + 1);
  EXPECT_EQ(view.texts[Control::UnitLabel], catalogue().task(1).unit);
  EXPECT_EQ(view.texts[Control::CheckButton], words().checkCaption);
}

TEST_P(AnyLesson, TheAnswerIsTheOneTypedNotTheOneOnShow) {
  view.drill.start();
  view.type(U"9.9");
  DrillState typed = opened(1, 1);
  typed.answer = "9,9";
  EXPECT_EQ(view.drill.state(), typed);
  // A view that shows another text does not change what is checked.
  view.texts[Control::AnswerField] = catalogue().answerText(1);
  ASSERT_TRUE(view.pressCheck());
  DrillState checked = opened(1, 0);
  checked.errors = 1;
  EXPECT_EQ(view.drill.state(), checked);
  EXPECT_EQ(view.dialogs, std::vector<std::string>{std::string(words().wrongMessage)});
}

TEST_P(AnyLesson, EveryTaskSolvedFillsThePercentageAndOffersARestart) {
  view.drill.start();
  DrillState expected = opened(1, 1);
  for (int n = 1; n <= count(); ++n) {
    if (n > 1) {
      ASSERT_TRUE(view.pressTask(n));
    }
    view.type(keysOf(catalogue().answerText(n)));
    ASSERT_TRUE(view.pressCheck()) << n;
    expected.currentTask = n;
    expected.attempt = n;
    expected.solved[n] = true;
    expected.rightAnswers = n;
    expected.percent = n * 100.0 / count();
    EXPECT_EQ(view.texts[Control::PercentLabel], floatToText(expected.percent, ",")) << n;
  }
  EXPECT_EQ(expected.percent, 100.0);
  expected.restartOffered = true;
  EXPECT_EQ(view.drill.state(), expected);
  EXPECT_EQ(view.texts[Control::CheckButton], words().restartCaption);
  EXPECT_EQ(view.dialogs.back(), words().allSolvedMessage);
  EXPECT_EQ(view.dialogs.size(), static_cast<std::size_t>(count()));

  ASSERT_TRUE(view.pressCheck());
  EXPECT_EQ(view.drill.state(), opened(1, 1));
  EXPECT_EQ(view.texts[Control::CheckButton], words().checkCaption);
  EXPECT_EQ(view.texts[Control::PercentLabel], "0");
}

TEST_P(AnyLesson, ASolvedTaskReopenedIsNotCountedAgain) {
  view.drill.start();
  for (int i = 0; i < count() + 1; ++i) {
    if (i > 0) view.drill.start();
    view.type(keysOf(catalogue().answerText(1)));
    ASSERT_TRUE(view.pressCheck());
  }
  DrillState expected = opened(1, count() + 1);
  expected.solved[1] = true;
  expected.rightAnswers = 1;
  expected.percent = 100.0 / count();
  EXPECT_EQ(view.drill.state(), expected);
}

TEST_P(AnyLesson, CountersAreSaidWithTheTablesNumbers) {
  EXPECT_EQ(attemptPhrase(words(), "2", count()),
            fillIn(words().attemptPhrase, {"2", std::to_string(count())}));
  EXPECT_EQ(
      spokenCounts(words(), "50", "1"),
      fillIn(words().countsPhrase, {percentPhrase(words(), "50"), errorsPhrase(words(), "1")}));
}

INSTANTIATE_TEST_SUITE_P(Lessons, AnyLesson,
                         testing::Values(Lesson{"TenInRussian", &kLesson, &kRussian},
                                         Lesson{"ThreeInEnglish", &kThreeTaskLesson, &kEnglish},
                                         Lesson{"ThreeInRussian", &kThreeTaskLesson, &kRussian}),
                         [](const auto& info) { return std::string(info.param.name); });

// The figures as the pupil sees them for three tasks, written out: a share
// that is no whole number keeps fifteen digits.
TEST(ThreeTasks, PercentagesAndPhrases) {
  RecordingView view(kThreeTaskLesson, kEnglish);
  view.drill.start();
  std::vector<std::string> percents;
  for (int n = 1; n <= 3; ++n) {
    if (n > 1) {
      ASSERT_TRUE(view.pressTask(n));
    }
    view.type(keysOf(kThreeTaskLesson.answerText(n)));
    ASSERT_TRUE(view.pressCheck());
    percents.push_back(view.texts[Control::PercentLabel]);
  }
  EXPECT_EQ(percents, (std::vector<std::string>{"33,3333333333333", "66,6666666666667", "100"}));
  EXPECT_EQ(view.texts[Control::CheckButton], "again");
  EXPECT_EQ(attemptPhrase(kEnglish, "1", 3), "task 1 of 3");
  EXPECT_EQ(spokenCounts(kEnglish, "100", "0"), "done 100 %; errors 0.");
  EXPECT_EQ(spokenTask(kEnglish, kThreeTasks[1].statement, "kg"),
            "Three boxes weigh 5, 7 and 9 kg. What is their mean weight? The answer in kilograms.");
  EXPECT_EQ(spokenTask(kEnglish, kThreeTasks[0].statement, ""), "The mean of 2 and 3 is");
}

TEST(ThreeTasks, TaskNumbersOutsideTheCatalogueAreRefused) {
#ifdef __EMSCRIPTEN__
  GTEST_SKIP() << "the browser build has no exceptions: a throw ends the program";
#endif
  EXPECT_EQ(kThreeTaskLesson.count(), 3);
  EXPECT_THROW(kThreeTaskLesson.task(0), std::out_of_range);
  EXPECT_THROW(kThreeTaskLesson.task(4), std::out_of_range);
  EXPECT_EQ(kThreeTaskLesson.answerText(3), "0,5");
}

}  // namespace
}  // namespace srednee
