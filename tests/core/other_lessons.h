#pragma once
// A catalogue and word tables the program does not ship: three tasks and
// the drill's and the page's words in English, so that the core's and the
// page's tests show that neither the number of tasks nor a word is fixed
// anywhere but in its table.

#include "core/catalogue.h"
#include "core/words.h"

namespace srednee {

inline constexpr Task kThreeTasks[] = {
    {"The mean of 2 and 3 is:", 2.5, "", "task1", "two pupils"},
    {"Three boxes weigh 5, 7 and 9 kg. What is their mean weight?", 7.0, "kg", "task2",
     "three boxes"},
    {"The mean of 0 and 1 is:", 0.5, "", "task3", "a pair of numbers"},
};
inline constexpr Catalogue kThreeTaskLesson{kThreeTasks};

inline constexpr UnitWords kEnglishUnits[] = {{"kg", "in kilograms"}};

inline constexpr Words kEnglish = {
    .windowTitle = "Programs for the lesson",
    .definition = "The mean of several numbers is their sum divided by their count",
    .subtitle = "drill",
    .bannerPicture = "The mean",
    .titlePicture = "a bar chart",
    .startCaption = "begin",
    .quitCaption = "quit",
    .quitName = "quit the program",
    .panelName = "Tasks",
    .taskButtonsCaption = "tasks : ",
    .taskButtonName = "task {}",
    .attemptCaption = "task     of {}",
    .attemptDescription = "attempt number",
    .percentCaption = "done :         %",
    .percentDescription = "percentage done",
    .errorsCaption = "errors :",
    .errorsDescription = "number of errors",
    .answerCaption = "answer : ",
    .closePanelCaption = "quit",
    .closePanelName = "quit the tasks",
    .checkCaption = "check",
    .restartCaption = "again",
    .feedbackName = "The check's result",
    .dialogPicture = "a pen",
    .okCaption = "Ok",
    .wrongMessage = "Wrong.",
    .rightMessage = "Right! Choose the next task.",
    .allSolvedMessage = "Every task is solved.",
    .endedMessage = "The drill is over.",
    .againCaption = "start again",
    .attemptPhrase = "task {} of {}",
    .percentPhrase = "done {} %",
    .errorsPhrase = "errors {}",
    .countsPhrase = "{}; {}.",
    .taskWithUnit = "{} The answer {}.",
    .units = kEnglishUnits,
};

inline constexpr PageWords kEnglishPage = {
    .language = "en",
    .description = "A drill for the lesson on the mean: three tasks, each answer checked at once.",
    .loadingMessage = "The drill is loading…",
    .networkFailureMessage = "The drill did not load. Check the network and try again.",
    .tooOldMessage = "This browser is too old for the drill. Open it in a newer one.",
    .retryCaption = "try again",
    .noScriptMessage = "The drill needs JavaScript.",
};

}  // namespace srednee
