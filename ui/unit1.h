#pragma once
// The main window Form1: the title screen and, over it, the task panel
// GB_main, opened and closed by its height. It implements DrillView for the
// drill's actions and forwards its controls' events to them.

#include <QLineEdit>
#include <QWidget>

#include <array>

#include "core/drill.h"
#include "ui/layer/bevel.h"
#include "ui/layer/group_panel.h"
#include "ui/layer/picture_box.h"
#include "ui/layer/push_button.h"
#include "ui/layer/text_label.h"

namespace srednee::ui {

class TForm2;

class TForm1 : public QWidget, private DrillView {
  Q_OBJECT
 public:
  static constexpr int kClientWidth = 980;
  static constexpr int kClientHeight = 680;
  static constexpr int kPanelOpenHeight = 575;

  // Builds the window, then the feedback dialog Form2, hidden.
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  Drill& drill() { return drill_; }

  // The title screen.
  PictureBox* Image2;
  TextLabel* Label2;
  PictureBox* Image1;
  Bevel* Bevel1;
  TextLabel* Label1;
  std::array<PictureBox*, kTaskCount + 1> Img{};  // Img[1] … Img[10]
  PushButton* Button2;
  PushButton* Button1;
  GroupPanel* GB_main;
  // The task panel.
  TextLabel* Label3;
  TextLabel* Label4;
  TextLabel* Lbl_proc;
  TextLabel* Label5;
  TextLabel* Lbl_oshibka;
  TextLabel* Label7;
  TextLabel* Label6;
  TextLabel* Lbl_pristavka;
  TextLabel* Lbl_nz;
  PushButton* Button3;
  QWidget* Pnl1;
  TextLabel* Lbl_zad;
  PictureBox* Img_zad;
  QLineEdit* Ed_otvet;
  PushButton* Btn_prov;
  std::array<PushButton*, kTaskCount + 1> knopki{};  // knopki[1] … knopki[10]

  // The feedback dialog, owned by this window.
  TForm2* Form2;

 signals:
  // The window was closed: the program ends.
  void closed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void createTitleScreen();
  void createTaskPanel();
  void FormCreate();
  void FormDestroy();
  void FormKeyPress(char32_t& key);
  void Button1Click();
  void Button2Click();
  void Button3Click();
  void Btn_provClick();
  void knpClick(PushButton* button);
  void Ed_otvetChange();
  void Ed_otvetKeyPress(char32_t& key);
  void readDecimalSeparator();

  // DrillView
  void setText(Control control, const std::string& text) override;
  std::string text(Control control) const override;
  void setEnabled(Control control, bool enabled) override;
  void setTaskButtonEnabled(int n, bool enabled) override;
  void clickTaskButton(int n) override;
  void showTaskPicture(int n) override;
  void setPanelOpen(bool open) override;
  void setFeedbackMessage(const std::string& message) override;
  void showFeedback() override;

  QWidget* control(Control c) const;

  Drill drill_;
};

}  // namespace srednee::ui
