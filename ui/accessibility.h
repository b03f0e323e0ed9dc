#pragma once
// What a screen reader finds in the drill's windows beyond what Qt's widgets
// tell it by themselves: the roles of the two windows, what each counter
// counts, the answer field's label and unit word, and the feedback dialog's
// name and announcement. None of it shows on the screen. (The pictures'
// alt texts come with the pictures.)

#include <QString>

namespace srednee::ui {

class MainWindow;
class FeedbackDialog;

// Called once each window has built its controls.
void describeMainWindow(MainWindow& mainWindow);
void describeFeedbackDialog(FeedbackDialog& dialog);

// The unit word right of the answer field has changed to `unit`.
void describeAnswerUnit(MainWindow& mainWindow, const QString& unit);

// Called when the dialog has come up with its message, the focus on "Ok".
void announceFeedback(FeedbackDialog& dialog);

}  // namespace srednee::ui
