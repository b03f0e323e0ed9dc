#pragma once
// What a screen reader finds in the drill's windows beyond what Qt's widgets
// tell it by themselves: the roles of the two windows, what each counter
// counts, the answer field's label and unit word, and the feedback dialog's
// name and announcement. None of it shows on the screen. (The pictures'
// alt texts come with the pictures.)

#include <QString>

namespace srednee::ui {

class TForm1;
class TForm2;

// Called once each window has built its controls.
void describeMainWindow(TForm1& form);
void describeFeedbackDialog(TForm2& dialog);

// The unit word right of the answer field has changed to `unit`.
void describeAnswerUnit(TForm1& form, const QString& unit);

// Called when the dialog has come up with its message, the focus on "Ok".
void announceFeedback(TForm2& dialog);

}  // namespace srednee::ui
