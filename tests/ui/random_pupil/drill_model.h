#pragma once
// An independent model of the drill and of the main window's controls, as a
// pupil sees them: written from the drill's rules, sharing nothing with the
// program. Plain C++; Qt's own conventions that the window inherits (tab
// order, focus reasons, how a line edit moves its caret, Windows key
// bindings on the offscreen platform) are modelled where the pupil can
// reach them.

#include <array>
#include <string>

#include "tests/ui/random_pupil/events.h"

namespace pupil {

// Geometry the model knows from the window's layout; used to predict what a
// click at a point lands on.
struct Rect {
  int x, y, w, h;
  bool contains(int px, int py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};
inline constexpr int kWindowWidth = 980, kWindowHeight = 680;
inline constexpr int kDialogWidth = 419, kDialogHeight = 133;
inline constexpr Rect kPanel{10, 94, 960, 575};
inline constexpr Rect kOk{168, 96, 75, 25};
Rect controlRect(Ctl c);  // in window coordinates, as if the panel were open

inline constexpr int kMaxFieldLength = 32767;

class DrillModel {
 public:
  DrillModel();

  // What lies on top at a point of the main window / whether a dialog point
  // is on "Ok".
  Ctl hitMain(int x, int y) const;
  static bool hitOk(int x, int y) { return kOk.contains(x, y); }

  // Whether the event would end the program (such events come last only).
  bool wouldClose(const Event& e) const;

  // Applies one event. `fieldCaret` is where a left click on the field puts
  // the caret: that depends on glyph widths and scrolling, which the model
  // does not know, so the harness asks the widget.
  void step(const Event& e, int fieldCaret = -1);

  // The displays, as the pupil sees them.
  std::string attemptText, percentText, errorsText;
  int shownTask = 0;  // 0: the design text "Lbl_zad"
  std::string unitText;
  std::u16string field;
  bool fieldEnabled = true;
  bool checkEnabled = false;
  std::string caption;
  std::array<bool, 11> taskEnabled{};  // [1..10]
  std::string message;
  bool dialogUp = false;
  bool panelOpen = false;
  bool closed = false;
  Ctl focus = Ctl::Start;
  // The field's caret and selection as QLineEdit keeps them: the selection
  // is [selStart, selEnd) with the caret at one of its ends.
  int caret = 0, selStart = 0, selEnd = 0;
  std::u16string clipboard;

  // The drill's state behind the displays.
  int currentTask = 1;
  std::array<bool, 11> solved{};
  int rightAnswers = 0, attempt = 0, errors = 0;

  bool enabled(Ctl c) const;
  // The enabled state a control reports (to the eye and to a screen
  // reader): while the dialog is up, no control of the main window is
  // enabled.
  bool reportsEnabled(Ctl c) const { return !dialogUp && enabled(c); }

 private:
  enum class Reason { Mouse, Tab, Backtab, Popup, ActiveWindow, Other };

  void press(Ctl button);
  void setFocus(Ctl c, Reason why);
  void clearFocusOf(Ctl c);
  void focusNext(bool forward);
  void setEnabled(Ctl c, bool on);

  // The drill's actions.
  void openTask(int t);
  void checkOrRestart();
  void check();
  void startOver();
  void closeAnswerRow();
  void closeDialog();

  // The answer field.
  void typeInto(char32_t c);
  void keyInField(Key k, bool shift);
  void setFieldText(const std::u16string& text);
  void edited();  // the text was edited (even to the same text)
  bool hasSelection() const { return selEnd > selStart; }
  void deselect() { selStart = selEnd = 0; }
  void selectAll();
  void moveCaret(int pos, bool mark);
  void removeSelection();
  void insert(const std::u16string& s);
  void backspace();
  void del();
  void paste();
  int nextCaretStop(int pos) const;
  int previousCaretStop(int pos) const;
  bool caretStop(int pos) const;

  bool textDirty_ = false;
  // The focused control when the dialog came up: while the dialog is up the
  // main window has none, and gets it back after.
  Ctl focusBeforeDialog_ = Ctl::None;

  void readerText(const Event& e);
};

}  // namespace pupil
