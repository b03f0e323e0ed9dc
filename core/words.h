#pragma once
// Every word the drill shows or says around its tasks: captions, messages,
// accessible names and descriptions, the spoken phrases and the pictures'
// descriptions. Both fronts take them from here; the tasks' own texts are
// in their catalogue. A language is one file of tables (core/words_ru.cpp).
//
// "{}" in a pattern is filled in order by fillIn (core/spoken.h).

#include <span>
#include <string_view>

namespace srednee {

// A unit word as the screen abbreviates it and as it is said
// («руб», «в рублях»).
struct UnitWords {
  std::string_view shown;
  std::string_view said;
};

struct Words {
  // The window and its title screen.
  std::string_view windowTitle;
  std::string_view definition;
  std::string_view subtitle;
  std::string_view bannerPicture;  // what the pictures show
  std::string_view titlePicture;
  std::string_view startCaption;
  std::string_view quitCaption;
  std::string_view quitName;  // to the ear, where the caption is not enough

  // The task panel.
  std::string_view panelName;
  std::string_view taskButtonsCaption;
  std::string_view taskButtonName;  // pattern: the task's number
  std::string_view attemptCaption;  // pattern: the number of tasks
  std::string_view attemptDescription;
  std::string_view percentCaption;
  std::string_view percentDescription;
  std::string_view errorsCaption;
  std::string_view errorsDescription;
  std::string_view answerCaption;
  std::string_view closePanelCaption;
  std::string_view closePanelName;
  std::string_view checkCaption;
  std::string_view restartCaption;

  // The feedback dialog.
  std::string_view feedbackName;
  std::string_view dialogPicture;
  std::string_view okCaption;
  std::string_view wrongMessage;
  std::string_view rightMessage;
  std::string_view allSolvedMessage;

  // The page once the drill is over (a page cannot close its tab).
  std::string_view endedMessage;
  std::string_view againCaption;

  // Said, never shown: each counter as one phrase («задание 1 из 10»), the
  // counts after a check, and a task with what its answer is counted in.
  std::string_view attemptPhrase;  // pattern: the attempt, the number of tasks
  std::string_view percentPhrase;  // pattern: the percentage
  std::string_view errorsPhrase;   // pattern: the errors
  std::string_view countsPhrase;   // pattern: the percent and errors phrases
  std::string_view taskWithUnit;   // pattern: the task, the unit as said
  std::span<const UnitWords> units;
};

// What the page says before its core has come, or if it cannot come, and
// what it tells the browser: written into the page when it is built, so
// the core's wasm carries none of it.
struct PageWords {
  std::string_view language;     // the page's lang, a BCP 47 tag
  std::string_view description;  // the page's for a search or a link
  std::string_view loadingMessage;
  std::string_view networkFailureMessage;
  std::string_view tooOldMessage;
  std::string_view retryCaption;
  std::string_view noScriptMessage;
};

// The drill's words in Russian, the language it ships in.
extern const Words kRussian;
extern const PageWords kRussianPage;

}  // namespace srednee
