#pragma once
// What a pupil can do to the drill, as plain data: a run is a list of these,
// so that a failing run can be replayed and cut down.

#include <cstdint>
#include <string>
#include <vector>

namespace pupil {

// The controls the model knows by name; Other is anything else (labels,
// pictures, the panel, the window's background).
enum class Ctl : int {
  None = 0,
  Start,       // "начинаем", on the title screen
  ClosePanel,  // "выход" of the panel
  Field,       // the answer field
  Check,       // "проверить" / "повторить"
  Task1,       // task buttons 1 … 10 follow
  Task10 = Task1 + 9,
  Quit,  // "выход" of the title screen
  Other,
};

inline Ctl taskCtl(int n) { return static_cast<Ctl>(static_cast<int>(Ctl::Task1) + n - 1); }
inline int taskOf(Ctl c) {
  const int n = static_cast<int>(c) - static_cast<int>(Ctl::Task1) + 1;
  return n >= 1 && n <= 10 ? n : 0;
}
std::string ctlName(Ctl c);

enum class Key {
  Tab,
  Backtab,
  Enter,
  KeypadEnter,
  Space,
  Backspace,
  Delete,
  ShiftDelete,  // cut
  CtrlInsert,   // copy
  ShiftInsert,  // paste
  Left,
  Right,
  Up,
  Down,
  Home,
  End,
  Escape,
};
std::string keyName(Key k);

enum class Kind {
  Click,         // left click at (x, y) of the main window
  RightClick,    // right click at (x, y) of the main window; on the field, Paste from its menu
  DialogClick,   // left click at (x, y) of the feedback dialog (nothing when it is not up)
  KeyPress,      // key (with shift for Left/Right/Up/Down/Home/End)
  Type,          // a typed character: text `ch`, or Ctrl+letter when ctrl is set
  SetClipboard,  // the pupil copied `text` somewhere else
  CloseBox,      // the window's close box (only as the last event)
  Commit,        // an input method commits `text` to the focus, after showing `preedit`
  // A screen reader over AT-SPI: the Press action of control `ctl`, its
  // SetFocus action, and the answer field's EditableText (`textOp`).
  ReaderPress,
  ReaderFocus,
  ReaderText,
  // A left click sent straight to control `ctl`, past whatever covers it and
  // past the window system (where a modal dialog would hold it off).
  SentClick,
};

// What a screen reader does to the answer field's text.
enum class TextOp {
  Insert,      // `text` at `offset` (InsertText, PasteText)
  Delete,      // `length` characters from `offset` (DeleteText, CutText)
  ReplaceAll,  // the whole text becomes `text` (SetTextContents)
};

struct Event {
  Kind kind = Kind::KeyPress;
  int x = 0, y = 0;
  Key key = Key::Tab;
  bool shift = false;
  // Keys and characters go to the active window; with toMain they go to the
  // main window even while the dialog is up (modality must refuse them).
  bool toMain = false;
  char32_t ch = 0;
  bool ctrl = false;
  std::u16string text;
  std::u16string preedit;
  Ctl ctl = Ctl::None;  // the Reader and Sent kinds' control
  TextOp textOp = TextOp::Insert;
  int offset = 0, length = 0;
  // KeyPress and Type with toMain: sent straight to the main window's
  // native window instead of through the window system.
  bool sent = false;
};

std::string describe(const Event& e);
std::string describe(const std::vector<Event>& events);

std::string utf8(const std::u16string& s);
// The text as a C++ literal would spell it, so that a printed case can be
// pasted into a test.
std::string literal(const std::u16string& s);
std::string utf8(char32_t c);

}  // namespace pupil
