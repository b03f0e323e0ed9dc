#include "core/drill.h"

#include "core/answer_entry.h"
#include "core/number_text.h"

namespace srednee {

void Drill::startDisplay() {
  view_.setText(Control::Lbl_proc, floatToText(procent_, separator_));
  view_.setText(Control::Lbl_oshibka, std::to_string(kol_oshibok_));
}

void Drill::knpClick(int tag) {
  for (int i = 1; i <= kTaskCount; ++i) view_.setTaskButtonEnabled(i, zad_resheno_[i] == 0);
  view_.setTaskButtonEnabled(tag, false);
  ++nomer_zad_;
  zadanie(tag);
}

void Drill::zadanie(int n) {
  tek_zad_ = n;
  view_.showTaskPicture(n);
  view_.setText(Control::Lbl_nz, std::to_string(nomer_zad_));
  view_.setText(Control::Lbl_zad, std::string(zad_tekst.at(n)));
  view_.setText(Control::Lbl_pristavka, std::string(zad_pristavka.at(n)));
  view_.setText(Control::Ed_otvet, "");
  view_.setEnabled(Control::Ed_otvet, true);
  view_.setEnabled(Control::Btn_prov, false);
}

void Drill::Btn_provClick() {
  if (view_.text(Control::Btn_prov) == kCheckCaption) {
    checkAnswer();
  } else {
    startOver();
  }
}

void Drill::closeAnswerRow() {
  view_.setText(Control::Ed_otvet, "");
  view_.setEnabled(Control::Ed_otvet, false);
  view_.setEnabled(Control::Btn_prov, false);
}

void Drill::checkAnswer() {
  if (answerText(tek_zad_) != view_.text(Control::Ed_otvet)) {
    view_.setFeedbackMessage(std::string(kWrongMessage));
    ++kol_oshibok_;
    view_.setText(Control::Lbl_oshibka, std::to_string(kol_oshibok_));
    --nomer_zad_;
    view_.setText(Control::Lbl_nz, std::to_string(nomer_zad_));
    view_.setTaskButtonEnabled(tek_zad_, true);
    closeAnswerRow();
  } else {
    view_.setFeedbackMessage(std::string(kRightMessage));
    // A task solved before (reopened through "начинаем") is praised again
    // but not counted again: otherwise re-solving one task ten times would
    // report all ten as solved.
    const bool firstTime = zad_resheno_[tek_zad_] == 0;
    zad_resheno_[tek_zad_] = 1;
    closeAnswerRow();
    if (firstTime) {
      ++kol_verno_;
      procent_ = static_cast<double>(kol_verno_ * 10);
      view_.setText(Control::Lbl_proc, floatToText(procent_, separator_));
      if (kol_verno_ == kTaskCount) {
        view_.setFeedbackMessage(std::string(kAllSolvedMessage));
        view_.setEnabled(Control::Btn_prov, true);
        view_.setText(Control::Btn_prov, std::string(kRestartCaption));
      }
    }
  }
  view_.showFeedback();
}

void Drill::startOver() {
  view_.setText(Control::Btn_prov, std::string(kCheckCaption));
  view_.setEnabled(Control::Btn_prov, false);
  kol_verno_ = 0;
  nomer_zad_ = 0;
  procent_ = 0.0;
  kol_oshibok_ = 0;
  view_.setText(Control::Lbl_proc, floatToText(procent_, separator_));
  view_.setText(Control::Lbl_oshibka, "0");
  tek_zad_ = 1;
  zad_resheno_.fill(0);
  view_.clickTaskButton(tek_zad_);
}

void Drill::Button1Click() {
  view_.setPanelOpen(true);
  view_.clickTaskButton(tek_zad_);
}

void Drill::Button3Click() { view_.setPanelOpen(false); }

void Drill::Ed_otvetChange(std::string_view text) {
  if (answerEnablesCheck(text)) view_.setEnabled(Control::Btn_prov, true);
}

}  // namespace srednee
