#pragma once
// The main window: the title screen and, over it, the task panel, opened and
// closed by its height. It implements DrillView for the drill's actions and
// forwards its controls' events to them; it holds no rule of the drill.

#include <QLineEdit>
#include <QWidget>

#include <array>

#include "core/drill.h"
#include "ui/widgets/announcer.h"
#include "ui/widgets/bevel.h"
#include "ui/widgets/group_panel.h"
#include "ui/widgets/picture_box.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/text_label.h"

namespace srednee::ui {

class FeedbackDialog;

class MainWindow : public QWidget, private DrillView {
  Q_OBJECT
 public:
  static constexpr int kClientWidth = 980;
  static constexpr int kClientHeight = 680;
  static constexpr int kPanelOpenHeight = 575;
  // A title bar with minimize and close only; above other windows.
  static constexpr Qt::WindowFlags kWindowFlags =
      Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
      Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint;
  // The pictures the title screen draws, at one picture pixel per pixel.
  static constexpr const char* kTitlePictures[] = {":/pictures/title.jpg", ":/pictures/banner.jpg"};

  // Builds the window, then the feedback dialog, hidden.
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  Drill& drill() { return drill_; }

  // Draws both windows again at the drawing scale set now
  // (ui/widgets/drawing_scale.h), as they would have been made at it; the
  // drill, the text typed, the focus and a dialog that is up stay as they
  // are.
  void applyDrawingScale();

 signals:
  // The window was closed: the program ends.
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void createTitleScreen();
  void createTaskPanel();
  void createTaskButtons();
  void keyPressed(char32_t key);
  void readDecimalSeparator();

  // DrillView
  void setText(Control control, const std::string& text) override;
  void setEnabled(Control control, bool enabled) override;
  void setTaskButtonEnabled(int n, bool enabled) override;
  void clickTaskButton(int n) override;
  void showTaskPicture(int n) override;
  void setPanelOpen(bool open) override;
  void setFeedbackMessage(const std::string& message) override;
  void showFeedback() override;

  QWidget* control(Control c) const;
  void describeForTheEar(Control c, const QString& text);

  // The window's controls (tests find them by their object names). The
  // title screen, bottom to top.
  PictureBox* titlePicture;
  TextLabel* definitionLabel;
  PictureBox* bannerPicture;
  Bevel* headerRule;
  TextLabel* subtitleLabel;  // "тренажер"
  // Hidden; each keeps the picture of task n for taskPicture.
  std::array<PictureBox*, kTaskCount + 1> taskPictureHolders{};  // [1] … [10]
  PushButton* quitButton;
  PushButton* startButton;  // "начинаем"
  GroupPanel* taskPanel;
  // The task panel.
  TextLabel* taskButtonsCaption;
  TextLabel* percentCaption;
  TextLabel* percentLabel;
  TextLabel* errorsCaption;
  TextLabel* errorsLabel;
  TextLabel* answerCaption;
  TextLabel* attemptCaption;
  TextLabel* unitLabel;
  TextLabel* attemptLabel;  // in the gap of attemptCaption
  PushButton* closePanelButton;
  QWidget* statementPanel;
  TextLabel* statementLabel;
  PictureBox* taskPicture;
  QLineEdit* answerField;
  PushButton* checkButton;  // "проверить" / "повторить"
  std::array<PushButton*, kTaskCount + 1> taskButtons{};  // [1] … [10]

  // Owned by this window.
  FeedbackDialog* feedbackDialog;
  // What a screen reader says as a task opens.
  Announcer* announcer;

  Drill drill_;
  // The drill is setting the answer field: not a change to report to it.
  bool settingAnswer_ = false;
};

}  // namespace srednee::ui
