#pragma once
// The drill's state and the actions that the main window's buttons run.
//
// Each action is a fixed sequence of state changes and display updates, in
// an order that the pupil can see (the feedback dialog comes last). The
// actions reach the windows only through DrillView.

#include <string>
#include <string_view>

#include "core/catalogue.h"
#include "core/drill_view.h"

namespace srednee {

inline constexpr std::string_view kCheckCaption = "проверить";
inline constexpr std::string_view kRestartCaption = "повторить";
inline constexpr std::string_view kWrongMessage = "Ошибка.";
inline constexpr std::string_view kRightMessage = "Верно! Выбираем следующее задание.";
inline constexpr std::string_view kAllSolvedMessage = "Все задания успешно решены.";

class Drill {
 public:
  explicit Drill(DrillView& view) : view_(view) {}
  Drill(const Drill&) = delete;
  Drill& operator=(const Drill&) = delete;

  // The percentage is written with the separator of the regional settings.
  void setDecimalSeparator(std::string separator) { separator_ = std::move(separator); }
  const std::string& decimalSeparator() const { return separator_; }

  // The counters' first texts, at the end of the main window's creation.
  void startDisplay();

  // A click on task button `tag` (by the pupil or from code): open a task.
  void knpClick(int tag);
  // Show task n; called by knpClick only.
  void zadanie(int n);
  // "проверить" checks the answer; any other caption ("повторить") starts
  // the drill over.
  void Btn_provClick();
  // "начинаем": open the panel and reopen the current task.
  void Button1Click();
  // The panel's "выход": close the panel; the drill's state stays.
  void Button3Click();
  // The answer field's text has changed to `text`.
  void Ed_otvetChange(std::string_view text);

  // State, read-only to everyone but the actions.
  int tek_zad() const { return tek_zad_; }
  bool solved(int n) const { return zad_resheno_.at(n) != 0; }
  int kol_verno() const { return kol_verno_; }
  int nomer_zad() const { return nomer_zad_; }
  double procent() const { return procent_; }
  int kol_oshibok() const { return kol_oshibok_; }

 private:
  void checkAnswer();
  void startOver();
  void closeAnswerRow();

  DrillView& view_;
  std::string separator_ = ",";

  int tek_zad_ = 1;
  TaskTable<int> zad_resheno_{};
  int kol_verno_ = 0;
  int nomer_zad_ = 0;
  double procent_ = 0.0;
  int kol_oshibok_ = 0;
};

}  // namespace srednee
