#include "core/drill.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/core/recording_view.h"

namespace srednee {
namespace {

using Log = std::vector<std::string>;

// What opening task n logs after its button states, with the counter at nz.
Log showTask(int n, int nz) {
  return {"picture " + std::to_string(n),
          "attemptLabel := " + std::to_string(nz),
          "statementLabel := statement " + std::to_string(n),
          "unitLabel := " + std::string(kLesson.task(n).unit),
          "answerField := ",
          "answerField enabled",
          "checkButton disabled"};
}

Log buttonStates(const std::vector<bool>& enabledByTask, int opened) {
  Log log;
  for (int i = 1; i <= kTaskCount; ++i) {
    log.push_back("taskButtons[" + std::to_string(i) +
                  (enabledByTask[i - 1] ? "] enabled" : "] disabled"));
  }
  log.push_back("taskButtons[" + std::to_string(opened) + "] disabled");
  return log;
}

Log concat(std::initializer_list<Log> parts) {
  Log all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

const std::vector<bool> kNoneSolved(kTaskCount, true);

// The keys that type the right answer of task n.
std::u32string rightKeys(int n) {
  const std::string a = kLesson.answerText(n);
  return std::u32string(a.begin(), a.end());
}

class DrillTest : public testing::Test {
 protected:
  void SetUp() override {
    view.drill.showFirstCounters();
    view.takeLog();
  }
  // Opens task n, types the keys and checks.
  void answer(int n, const std::u32string& keys) {
    ASSERT_TRUE(view.pressTask(n)) << "task " << n << " is disabled";
    view.type(keys);
    ASSERT_TRUE(view.pressCheck());
  }
  RecordingView view;
};

TEST(DrillStart, StartDisplayWritesTheCountersOnly) {
  RecordingView view;
  view.drill.showFirstCounters();
  EXPECT_EQ(view.takeLog(), (Log{"percentLabel := 0", "errorsLabel := 0"}));
}

TEST_F(DrillTest, FirstRunOpensTaskOne) {
  view.drill.start();
  EXPECT_EQ(view.takeLog(), concat({{"panel open", "click taskButtons[1]"},
                                    buttonStates(kNoneSolved, 1),
                                    showTask(1, 1)}));
  DrillState expected;
  expected.solved.assign(kTaskCount + 1, false);
  expected.attempt = 1;
  EXPECT_EQ(view.drill.state(), expected);
}

TEST_F(DrillTest, WrongAnswerOnTheFirstTask) {
  view.drill.start();
  view.type(U"4");
  EXPECT_TRUE(view.enabled[Control::CheckButton]);
  view.takeLog();
  ASSERT_TRUE(view.pressCheck());
  EXPECT_EQ(
      view.takeLog(),
      (Log{"message Ошибка.", "errorsLabel := 1", "attemptLabel := 0", "taskButtons[1] enabled",
           "answerField := ", "answerField disabled", "checkButton disabled", "dialog shown"}));
  EXPECT_EQ(view.texts[Control::PercentLabel], "0");
  for (int i = 1; i <= kTaskCount; ++i) EXPECT_TRUE(view.buttons[i]) << i;

  ASSERT_TRUE(view.pressTask(1));
  EXPECT_EQ(view.texts[Control::AttemptLabel], "1");
}

TEST_F(DrillTest, RightAnswerCountsAndPraises) {
  view.drill.start();
  view.type(U"3");
  view.takeLog();
  ASSERT_TRUE(view.pressCheck());
  EXPECT_EQ(view.takeLog(), (Log{"message Верно! Выбираем следующее задание.",
                                 "answerField := ", "answerField disabled", "checkButton disabled",
                                 "percentLabel := 10", "dialog shown"}));
  EXPECT_TRUE(view.drill.solved(1));
  EXPECT_EQ(view.texts[Control::AttemptLabel], "1");

  ASSERT_FALSE(view.pressTask(1)) << "a solved task's button stays disabled";
  ASSERT_TRUE(view.pressTask(2));
  std::vector<bool> states = kNoneSolved;
  states[0] = false;
  EXPECT_EQ(view.takeLog(), concat({buttonStates(states, 2), showTask(2, 2)}));
}

TEST_F(DrillTest, ClickingFromTaskToTaskLosesTheTypedText) {
  view.drill.start();
  view.type(U"12");
  ASSERT_TRUE(view.pressTask(5));
  EXPECT_EQ(view.texts[Control::AttemptLabel], "2");
  EXPECT_EQ(view.texts[Control::AnswerField], "");
  EXPECT_TRUE(view.buttons[1]) << "the task left unanswered is unsolved";
  EXPECT_FALSE(view.buttons[5]);
  EXPECT_EQ(view.texts[Control::UnitLabel], "руб");
  ASSERT_TRUE(view.pressTask(4));
  EXPECT_EQ(view.texts[Control::AttemptLabel], "3");
  EXPECT_EQ(view.texts[Control::UnitLabel], "");
  EXPECT_FALSE(view.enabled[Control::CheckButton]);
}

TEST_F(DrillTest, AnEmptiedFieldKeepsTheCheckAndIsWrong) {
  view.drill.start();
  view.type(U"3\b");
  EXPECT_EQ(view.texts[Control::AnswerField], "");
  ASSERT_TRUE(view.pressCheck()) << "backspace to empty leaves the check enabled";
  EXPECT_EQ(view.dialogs, (std::vector<std::string>{"Ошибка."}));
  EXPECT_EQ(view.texts[Control::ErrorsLabel], "1");
}

TEST_F(DrillTest, TenRightAnswersFinishTheDrill) {
  view.drill.start();
  view.type(rightKeys(1));
  ASSERT_TRUE(view.pressCheck());
  for (int n = 2; n <= 9; ++n) answer(n, n == 9 ? U"5.2" : rightKeys(n));
  ASSERT_TRUE(view.pressTask(10));
  view.type(rightKeys(10));
  view.takeLog();
  ASSERT_TRUE(view.pressCheck());
  EXPECT_EQ(
      view.takeLog(),
      (Log{"message Верно! Выбираем следующее задание.", "answerField := ", "answerField disabled",
           "checkButton disabled", "percentLabel := 100", "message Все задания успешно решены.",
           "checkButton enabled", "checkButton := повторить", "dialog shown"}));
  EXPECT_EQ(view.dialogs.size(), 10u);
  EXPECT_EQ(view.texts[Control::ErrorsLabel], "0");
  EXPECT_EQ(view.texts[Control::AttemptLabel], "10");
  for (int i = 1; i <= kTaskCount; ++i) EXPECT_FALSE(view.buttons[i]) << i;
  EXPECT_TRUE(view.enabled[Control::CheckButton]);
  EXPECT_FALSE(view.enabled[Control::AnswerField]);

  // "повторить" starts over without a dialog.
  ASSERT_TRUE(view.pressCheck());
  EXPECT_EQ(view.takeLog(),
            concat({{"checkButton := проверить", "checkButton disabled", "percentLabel := 0",
                     "errorsLabel := 0", "click taskButtons[1]"},
                    buttonStates(kNoneSolved, 1),
                    showTask(1, 1)}));
  EXPECT_EQ(view.dialogs.size(), 10u);
  DrillState begun;
  begun.solved.assign(kTaskCount + 1, false);
  begun.attempt = 1;
  EXPECT_EQ(view.drill.state(), begun);
  for (int i = 2; i <= kTaskCount; ++i) EXPECT_TRUE(view.buttons[i]) << i;
}

TEST_F(DrillTest, StartOverClearsErrors) {
  view.drill.start();
  view.type(U"9");
  ASSERT_TRUE(view.pressCheck());
  answer(1, U"3");
  for (int n = 2; n <= kTaskCount; ++n) answer(n, rightKeys(n));
  EXPECT_EQ(view.texts[Control::ErrorsLabel], "1");
  EXPECT_EQ(view.texts[Control::CheckButton], "повторить");
  ASSERT_TRUE(view.pressCheck());
  EXPECT_EQ(view.texts[Control::ErrorsLabel], "0");
  EXPECT_EQ(view.texts[Control::AttemptLabel], "1");
  EXPECT_EQ(view.drill.state().errors, 0);
}

TEST_F(DrillTest, ClosingAndReopeningThePanelReopensTheSameTask) {
  view.drill.start();
  ASSERT_TRUE(view.pressTask(3));
  view.type(U"30");
  view.drill.closePanel();
  EXPECT_EQ(view.takeLog().back(), "panel closed");
  EXPECT_FALSE(view.panelOpen);
  EXPECT_EQ(view.texts[Control::AnswerField], "30") << "closing the panel changes nothing";

  for (int i = 0; i < 12; ++i) view.drill.start();
  EXPECT_EQ(view.drill.currentTask(), 3);
  EXPECT_EQ(view.texts[Control::AttemptLabel], "14") << "the counter can pass 10";
  EXPECT_EQ(view.texts[Control::AnswerField], "");
  EXPECT_TRUE(view.enabled[Control::AnswerField]);
  EXPECT_FALSE(view.enabled[Control::CheckButton]);
}

TEST_F(DrillTest, ReopenedSolvedTaskIsPraisedButNotCountedAgain) {
  view.drill.start();
  view.type(U"3");
  ASSERT_TRUE(view.pressCheck());
  for (int i = 0; i < 10; ++i) {
    view.drill.start();  // reopens task 1, solved
    view.type(U"3");
    ASSERT_TRUE(view.pressCheck());
  }
  EXPECT_EQ(view.dialogs.size(), 11u);
  for (const auto& m : view.dialogs) EXPECT_EQ(m, kRussian.rightMessage);
  EXPECT_EQ(view.drill.state().rightAnswers, 1);
  EXPECT_EQ(view.texts[Control::PercentLabel], "10");
  EXPECT_EQ(view.texts[Control::CheckButton], "проверить");
  EXPECT_FALSE(view.enabled[Control::CheckButton]);
  EXPECT_FALSE(view.enabled[Control::AnswerField]);
  for (int i = 2; i <= kTaskCount; ++i) EXPECT_TRUE(view.buttons[i]) << i;
}

TEST_F(DrillTest, InTheFinishedPhaseTheReopenedTaskCannotBeChecked) {
  view.drill.start();
  view.type(U"3");
  ASSERT_TRUE(view.pressCheck());
  for (int n = 2; n <= kTaskCount; ++n) answer(n, rightKeys(n));
  view.drill.start();  // reopens task 10; the caption stays "повторить"
  EXPECT_EQ(view.texts[Control::CheckButton], "повторить");
  EXPECT_FALSE(view.enabled[Control::CheckButton]);
  view.type(U"50");
  ASSERT_TRUE(view.pressCheck());
  EXPECT_EQ(view.dialogs.size(), 10u) << "pressing it starts over, without a dialog";
  EXPECT_EQ(view.texts[Control::AttemptLabel], "1");
  EXPECT_EQ(view.drill.currentTask(), 1);
}

TEST_F(DrillTest, PercentageUsesTheRegionalSeparatorAnswersDoNot) {
  view.drill.setDecimalSeparator(".");
  ASSERT_TRUE(view.pressTask(9));
  view.type(U"5.2");
  EXPECT_EQ(view.texts[Control::AnswerField], "5,2");
  ASSERT_TRUE(view.pressCheck());
  EXPECT_EQ(view.dialogs.back(), kRussian.rightMessage);
}

}  // namespace
}  // namespace srednee
