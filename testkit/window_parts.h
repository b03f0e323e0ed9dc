#pragma once
// The windows' controls as the tests reach them: found once per window by
// the object names the windows give them, so a test reads the window as a
// screen reader or a pupil would, not through members of the windows.

#include <QLineEdit>
#include <QObject>

#include <array>
#include <unordered_map>

#include "ui/feedback_dialog.h"
#include "ui/main_window.h"

namespace srednee::ui {

struct FeedbackDialogParts {
  TextLabel* messageLabel = nullptr;
  PictureBox* picture = nullptr;
  PushButton* okButton = nullptr;
};

struct MainWindowParts {
  PictureBox* titlePicture = nullptr;
  TextLabel* definitionLabel = nullptr;
  PictureBox* bannerPicture = nullptr;
  Bevel* headerRule = nullptr;
  TextLabel* subtitleLabel = nullptr;
  std::array<PictureBox*, kTaskCount + 1> taskPictureHolders{};  // [1] … [kTaskCount]
  PushButton* quitButton = nullptr;
  PushButton* startButton = nullptr;
  GroupPanel* taskPanel = nullptr;
  TextLabel* taskButtonsCaption = nullptr;
  TextLabel* percentCaption = nullptr;
  TextLabel* percentLabel = nullptr;
  TextLabel* errorsCaption = nullptr;
  TextLabel* errorsLabel = nullptr;
  TextLabel* answerCaption = nullptr;
  TextLabel* attemptCaption = nullptr;
  TextLabel* unitLabel = nullptr;
  TextLabel* attemptLabel = nullptr;
  PushButton* closePanelButton = nullptr;
  QWidget* statementPanel = nullptr;
  TextLabel* statementLabel = nullptr;
  PictureBox* taskPicture = nullptr;
  QLineEdit* answerField = nullptr;
  PushButton* checkButton = nullptr;
  std::array<PushButton*, kTaskCount + 1> taskButtons{};  // [1] … [kTaskCount]
  FeedbackDialog* feedbackDialog = nullptr;
  Announcer* announcer = nullptr;
};

namespace detail {

// A control that is not found is a test's fault, said at once.
template <typename T>
T* child(const QObject& parent, const QString& name) {
  T* found = parent.findChild<T*>(name);
  if (!found) qFatal("no control named %s", qPrintable(name));
  return found;
}

// Looked up once per window and forgotten when the window goes: the random
// pupils and the benchmarks reach controls at every step.
template <typename Parts, typename Window, typename Find>
const Parts& cached(const Window& window, Find find) {
  static std::unordered_map<const QObject*, Parts> known;
  auto it = known.find(&window);
  if (it == known.end()) {
    it = known.emplace(&window, find(window)).first;
    QObject::connect(&window, &QObject::destroyed,
                     [key = static_cast<const QObject*>(&window)] { known.erase(key); });
  }
  return it->second;
}

}  // namespace detail

inline const FeedbackDialogParts& parts(const FeedbackDialog& dialog) {
  return detail::cached<FeedbackDialogParts>(dialog, [](const FeedbackDialog& d) {
    FeedbackDialogParts p;
    p.messageLabel = detail::child<TextLabel>(d, "messageLabel");
    p.picture = detail::child<PictureBox>(d, "picture");
    p.okButton = detail::child<PushButton>(d, "okButton");
    return p;
  });
}

inline const MainWindowParts& parts(const MainWindow& window) {
  return detail::cached<MainWindowParts>(window, [](const MainWindow& w) {
    using detail::child;
    MainWindowParts p;
    p.titlePicture = child<PictureBox>(w, "titlePicture");
    p.definitionLabel = child<TextLabel>(w, "definitionLabel");
    p.bannerPicture = child<PictureBox>(w, "bannerPicture");
    p.headerRule = static_cast<Bevel*>(child<QWidget>(w, "headerRule"));
    p.subtitleLabel = child<TextLabel>(w, "subtitleLabel");
    for (int i = 1; i <= kTaskCount; ++i) {
      p.taskPictureHolders[i] = child<PictureBox>(w, QStringLiteral("taskPictureHolder%1").arg(i));
      p.taskButtons[i] = child<PushButton>(w, QStringLiteral("taskButton%1").arg(i));
    }
    p.quitButton = child<PushButton>(w, "quitButton");
    p.startButton = child<PushButton>(w, "startButton");
    p.taskPanel = child<GroupPanel>(w, "taskPanel");
    p.taskButtonsCaption = child<TextLabel>(w, "taskButtonsCaption");
    p.percentCaption = child<TextLabel>(w, "percentCaption");
    p.percentLabel = child<TextLabel>(w, "percentLabel");
    p.errorsCaption = child<TextLabel>(w, "errorsCaption");
    p.errorsLabel = child<TextLabel>(w, "errorsLabel");
    p.answerCaption = child<TextLabel>(w, "answerCaption");
    p.attemptCaption = child<TextLabel>(w, "attemptCaption");
    p.unitLabel = child<TextLabel>(w, "unitLabel");
    p.attemptLabel = child<TextLabel>(w, "attemptLabel");
    p.closePanelButton = child<PushButton>(w, "closePanelButton");
    p.statementPanel = child<QWidget>(w, "statementPanel");
    p.statementLabel = child<TextLabel>(w, "statementLabel");
    p.taskPicture = child<PictureBox>(w, "taskPicture");
    p.answerField = child<QLineEdit>(w, "answerField");
    p.checkButton = child<PushButton>(w, "checkButton");
    p.feedbackDialog = child<FeedbackDialog>(w, "feedbackDialog");
    p.announcer = child<Announcer>(w, "announcer");
    return p;
  });
}

}  // namespace srednee::ui
