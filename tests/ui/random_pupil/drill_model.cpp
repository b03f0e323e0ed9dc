#include "tests/ui/random_pupil/drill_model.h"

#include <algorithm>

namespace pupil {

namespace {

constexpr std::string_view kCheck = "проверить";
constexpr std::string_view kRestart = "повторить";

// The one text each task accepts, and the unit word beside the field.
const std::array<std::u16string_view, 11> kAnswer = {u"",  u"3", u"26", u"300", u"23", u"30",
                                                     u"4", u"4", u"5",  u"5,2", u"50"};
const std::array<std::string_view, 11> kUnit = {"",   "", "",      "", "",    "руб",
                                                "шт", "", "град.", "", "км/ч"};

// The tab cycle, first to last.
constexpr std::array<Ctl, 15> kCycle = [] {
  std::array<Ctl, 15> cycle{Ctl::Start, Ctl::ClosePanel, Ctl::Field, Ctl::Check};
  for (int n = 1; n <= 10; ++n)
    cycle[3 + n] = static_cast<Ctl>(static_cast<int>(Ctl::Task1) + n - 1);
  cycle[14] = Ctl::Quit;
  return cycle;
}();

bool isHigh(char16_t c) { return c >= 0xD800 && c < 0xDC00; }
bool isLow(char16_t c) { return c >= 0xDC00 && c < 0xE000; }

char32_t codePointAt(const std::u16string& s, size_t i) {
  if (isHigh(s[i]) && i + 1 < s.size() && isLow(s[i + 1]))
    return 0x10000 + ((char32_t(s[i]) - 0xD800) << 10) + (char32_t(s[i + 1]) - 0xDC00);
  return s[i];
}
char32_t codePointBefore(const std::u16string& s, size_t i) {
  if (i >= 2 && isLow(s[i - 1]) && isHigh(s[i - 2])) return codePointAt(s, i - 2);
  return s[i - 1];
}

// The line edit lays out a display copy of its text in which control
// characters other than tab are spaces; caret stops are the grapheme
// boundaries of that copy. Only the grapheme rules that the pupil's
// alphabet can reach are here: controls break, extending marks attach.
char32_t shown(char32_t c) {
  return (c < 0x20 && c != 0x09) || c == 0x2028 || c == 0x2029 ? U' ' : c;
}
bool isControl(char32_t c) {
  return c == 0x09 || (c >= 0x7F && c <= 0x9F) || c == 0xAD || c == 0x200B;
}
bool isExtend(char32_t c) {
  return (c >= 0x300 && c <= 0x36F) || (c >= 0xFE00 && c <= 0xFE0F) ||
         (c >= 0x1F3FB && c <= 0x1F3FF) || c == 0x200C || c == 0x200D;
}

}  // namespace

Rect controlRect(Ctl c) {
  const int px = kPanel.x, py = kPanel.y;
  switch (c) {
    case Ctl::Start: return {565, 544, 122, 33};
    case Ctl::Quit: return {800, 544, 122, 33};
    case Ctl::ClosePanel: return {px + 816, py + 525, 122, 33};
    case Ctl::Field: return {px + 208, py + 456, 81, 38};
    case Ctl::Check: return {px + 392, py + 461, 122, 33};
    default: break;
  }
  if (const int n = taskOf(c)) return {px + (n - 1) * 40 + 140, py + 525, 35, 33};
  return {0, 0, 0, 0};
}

DrillModel::DrillModel() {
  attemptText = "10";
  percentText = "0";
  errorsText = "0";
  unitText = "зад";
  caption = std::string(kCheck);
  taskEnabled.fill(true);
  message = "Label1";
}

Ctl DrillModel::hitMain(int x, int y) const {
  if (panelOpen && kPanel.contains(x, y)) {
    for (Ctl c : {Ctl::ClosePanel, Ctl::Field, Ctl::Check}) {
      if (controlRect(c).contains(x, y)) return c;
    }
    for (int n = 1; n <= 10; ++n) {
      if (controlRect(taskCtl(n)).contains(x, y)) return taskCtl(n);
    }
    return Ctl::Other;
  }
  for (Ctl c : {Ctl::Start, Ctl::Quit}) {
    if (controlRect(c).contains(x, y)) return c;
  }
  return Ctl::Other;
}

bool DrillModel::enabled(Ctl c) const {
  switch (c) {
    case Ctl::Start:
    case Ctl::Quit:
    case Ctl::ClosePanel: return true;
    case Ctl::Field: return fieldEnabled;
    case Ctl::Check: return checkEnabled;
    default: break;
  }
  if (const int n = taskOf(c)) return taskEnabled[n];
  return false;
}

bool DrillModel::wouldClose(const Event& e) const {
  if (closed) return false;
  const bool refused = dialogUp;  // the dialog holds every input of the main window
  switch (e.kind) {
    case Kind::Click: return !refused && hitMain(e.x, e.y) == Ctl::Quit;
    case Kind::CloseBox: return !refused;
    case Kind::ReaderPress:
    case Kind::SentClick: return !refused && e.ctl == Ctl::Quit;
    case Kind::KeyPress:
      if (refused) return false;
      if (e.key == Key::Escape) return true;
      return (e.key == Key::Enter || e.key == Key::KeypadEnter || e.key == Key::Space) &&
             focus == Ctl::Quit;
    case Kind::Type:
      if (refused) return false;
      if (!e.ctrl && e.ch == 27) return true;
      return !e.ctrl && e.ch == U' ' && focus == Ctl::Quit;
    default: return false;
  }
}

void DrillModel::step(const Event& e, int fieldCaret) {
  if (closed) return;
  textDirty_ = false;
  switch (e.kind) {
    case Kind::Click: {
      if (dialogUp) return;
      const Ctl c = hitMain(e.x, e.y);
      if (c == Ctl::Other || !enabled(c)) return;
      setFocus(c, Reason::Mouse);
      if (c == Ctl::Field) {
        if (fieldCaret >= 0) moveCaret(fieldCaret, false);
      } else {
        press(c);
      }
      break;
    }
    case Kind::RightClick: {
      if (dialogUp) return;
      const Ctl c = hitMain(e.x, e.y);
      if (c == Ctl::Other || !enabled(c)) return;
      setFocus(c, Reason::Mouse);
      // The menu's Paste is offered only while the clipboard holds text;
      // otherwise the pupil dismisses the menu.
      if (c == Ctl::Field && !clipboard.empty()) paste();
      break;
    }
    case Kind::DialogClick:
      if (dialogUp && hitOk(e.x, e.y)) closeDialog();
      return;
    case Kind::KeyPress:
      if (dialogUp) {
        if (!e.toMain && (e.key == Key::Enter || e.key == Key::KeypadEnter || e.key == Key::Space))
          closeDialog();
        return;
      }
      if (e.key == Key::Escape) {
        closed = true;
        return;
      }
      if (e.key == Key::Tab || e.key == Key::Backtab) {
        focusNext(e.key == Key::Tab);
      } else if (focus == Ctl::Field) {
        keyInField(e.key, e.shift);
      } else if (focus != Ctl::None && enabled(focus)) {
        switch (e.key) {
          case Key::Enter:
          case Key::KeypadEnter:
          case Key::Space: press(focus); break;
          // A push button passes arrows on as moves through the tab cycle.
          case Key::Left:
          case Key::Up: focusNext(false); break;
          case Key::Right:
          case Key::Down: focusNext(true); break;
          default: break;
        }
      }
      break;
    case Kind::Type: {
      if (!e.ctrl && e.ch == U' ') {
        // A typed space is the Space key.
        Event space = e;
        space.kind = Kind::KeyPress;
        space.key = Key::Space;
        step(space);
        return;
      }
      if (dialogUp) return;
      if (!e.ctrl && e.ch == 27) {
        closed = true;
        return;
      }
      if (focus == Ctl::Field) typeInto(e.ch);
      break;
    }
    case Kind::SetClipboard: clipboard = e.text; return;
    case Kind::CloseBox:
      if (!dialogUp) closed = true;
      return;
    case Kind::Commit:
      // To the focus: each character as if typed into the field on its
      // own, never through the window's Escape; the pre-edit never shows.
      if (dialogUp || focus != Ctl::Field || !fieldEnabled) return;
      for (size_t i = 0; i < e.text.size(); ++i) {
        char32_t c = e.text[i];
        if (isHigh(e.text[i]) && i + 1 < e.text.size() && isLow(e.text[i + 1])) {
          c = 0x10000 + ((c - 0xD800) << 10) + (e.text[i + 1] - 0xDC00);
          ++i;
        }
        typeInto(c);
      }
      break;
    case Kind::ReaderPress:
      // Qt's press action (a click shown for a moment) works on enabled
      // buttons only; it leaves the focus where it is. The field has none.
      if (dialogUp || !enabled(e.ctl) || e.ctl == Ctl::Field) return;
      press(e.ctl);
      return;
    case Kind::ReaderFocus:
      if (dialogUp || !enabled(e.ctl)) return;
      setFocus(e.ctl, Reason::Other);
      return;
    case Kind::ReaderText:
      if (dialogUp || !fieldEnabled) return;  // a disabled field takes no text
      readerText(e);
      return;
    case Kind::SentClick:
      // A click on the control itself, covered or not: refused while the
      // control (or its window, under the dialog) is disabled.
      if (dialogUp || !enabled(e.ctl)) return;
      setFocus(e.ctl, Reason::Mouse);
      if (e.ctl == Ctl::Field) {
        if (fieldCaret >= 0) moveCaret(fieldCaret, false);
      } else {
        press(e.ctl);
      }
      break;
  }
  if (textDirty_) edited();
}

// The screen reader's text goes in as a whole new text, unfiltered, as a
// paste does: the caret at its end, nothing selected.
void DrillModel::readerText(const Event& e) {
  std::u16string text = field;
  switch (e.textOp) {
    case TextOp::Insert: text.insert(static_cast<size_t>(e.offset), e.text); break;
    case TextOp::Delete:
      text.erase(static_cast<size_t>(e.offset), static_cast<size_t>(e.length));
      break;
    case TextOp::ReplaceAll: text = e.text; break;
  }
  setFieldText(text);
}

void DrillModel::press(Ctl button) {
  if (!enabled(button)) return;
  switch (button) {
    case Ctl::Start:
      panelOpen = true;
      openTask(currentTask);
      return;
    case Ctl::Quit: closed = true; return;
    case Ctl::ClosePanel: panelOpen = false; return;
    case Ctl::Check: checkOrRestart(); return;
    default: break;
  }
  if (const int n = taskOf(button)) openTask(n);
}

void DrillModel::setFocus(Ctl c, Reason why) {
  if (c == focus) return;
  if (focus == Ctl::Field && why != Reason::ActiveWindow && why != Reason::Popup) deselect();
  focus = c;
  if (c == Ctl::Field && (why == Reason::Tab || why == Reason::Backtab) && !hasSelection())
    selectAll();
}

void DrillModel::clearFocusOf(Ctl c) {
  if (focus != c) return;
  if (c == Ctl::Field) deselect();
  focus = Ctl::None;
}

void DrillModel::focusNext(bool forward) {
  const int n = static_cast<int>(kCycle.size());
  int at = -1;
  for (int i = 0; i < n; ++i) {
    if (kCycle[i] == focus) at = i;
  }
  int i = at >= 0 ? at : (forward ? -1 : n);
  for (int k = 0; k < n; ++k) {
    i = ((forward ? i + 1 : i - 1) % n + n) % n;
    if (i == at) return;
    if (enabled(kCycle[i])) {
      setFocus(kCycle[i], forward ? Reason::Tab : Reason::Backtab);
      return;
    }
  }
}

void DrillModel::setEnabled(Ctl c, bool on) {
  if (!on) clearFocusOf(c);
  if (c == Ctl::Field) {
    fieldEnabled = on;
  } else if (c == Ctl::Check) {
    checkEnabled = on;
  } else if (const int n = taskOf(c)) {
    taskEnabled[n] = on;
  }
}

void DrillModel::openTask(int t) {
  for (int i = 1; i <= 10; ++i) setEnabled(taskCtl(i), !solved[i]);
  setEnabled(taskCtl(t), false);
  ++attempt;
  currentTask = t;
  shownTask = t;
  attemptText = std::to_string(attempt);
  unitText = std::string(kUnit[t]);
  setFieldText(u"");
  setEnabled(Ctl::Field, true);
  setEnabled(Ctl::Check, false);
}

void DrillModel::checkOrRestart() {
  if (caption == kCheck) {
    check();
  } else {
    startOver();
  }
}

void DrillModel::check() {
  if (field != kAnswer[currentTask]) {
    message = "Ошибка.";
    ++errors;
    errorsText = std::to_string(errors);
    --attempt;
    attemptText = std::to_string(attempt);
    setEnabled(taskCtl(currentTask), true);
    closeAnswerRow();
  } else {
    message = "Верно! Выбираем следующее задание.";
    const bool firstTime = !solved[currentTask];
    solved[currentTask] = true;
    closeAnswerRow();
    if (firstTime) {
      ++rightAnswers;
      percentText = std::to_string(rightAnswers * 10);
      if (rightAnswers == 10) {
        message = "Все задания успешно решены.";
        setEnabled(Ctl::Check, true);
        caption = std::string(kRestart);
      }
    }
  }
  dialogUp = true;
  focusBeforeDialog_ = focus;
  if (focus != Ctl::None) clearFocusOf(focus);
}

void DrillModel::startOver() {
  caption = std::string(kCheck);
  setEnabled(Ctl::Check, false);
  rightAnswers = attempt = errors = 0;
  percentText = "0";
  errorsText = "0";
  currentTask = 1;
  solved.fill(false);
  openTask(1);
}

void DrillModel::closeAnswerRow() {
  setFieldText(u"");
  setEnabled(Ctl::Field, false);
  setEnabled(Ctl::Check, false);
}

void DrillModel::closeDialog() {
  dialogUp = false;
  // The window comes back active, the focus where it was if that control is
  // still enabled; with no control focused, the first of the tab cycle
  // ("начинаем") gets the focus.
  if (focusBeforeDialog_ != Ctl::None && enabled(focusBeforeDialog_))
    setFocus(focusBeforeDialog_, Reason::ActiveWindow);
  focusBeforeDialog_ = Ctl::None;
  if (focus == Ctl::None) setFocus(Ctl::Start, Reason::ActiveWindow);
}

// --- the answer field ---------------------------------------------------------

void DrillModel::typeInto(char32_t c) {
  if (c == 8) {
    backspace();  // character 8 however typed: Backspace, Ctrl+H, a commit
  } else if (c >= U'0' && c <= U'9') {
    insert(std::u16string(1, static_cast<char16_t>(c)));
  } else if (c == U',' || c == U'.') {
    if (field.find(u',') == std::u16string::npos) insert(u",");
  }
  // Everything else typed, control characters included, is discarded.
}

void DrillModel::keyInField(Key k, bool shift) {
  const int len = static_cast<int>(field.size());
  switch (k) {
    case Key::Backspace: backspace(); break;
    case Key::Delete: del(); break;
    case Key::ShiftDelete: break;  // the line edit's cut, refused like Ctrl+X
    case Key::CtrlInsert:
      if (hasSelection()) clipboard = field.substr(selStart, selEnd - selStart);
      break;
    case Key::ShiftInsert: paste(); break;
    // Windows key bindings: a plain arrow moves from the caret, not from the
    // selection's edge.
    case Key::Left: moveCaret(previousCaretStop(caret), shift); break;
    case Key::Right: moveCaret(nextCaretStop(caret), shift); break;
    case Key::Home: moveCaret(0, shift); break;
    case Key::End: moveCaret(len, shift); break;
    default: break;  // Enter and Space are discarded, Up and Down unused
  }
}

void DrillModel::setFieldText(const std::u16string& text) {
  const std::u16string next = text.substr(0, kMaxFieldLength);
  deselect();
  caret = static_cast<int>(next.size());
  if (next != field) {
    field = next;
    edited();
  }
}

void DrillModel::edited() {
  if (!field.empty()) setEnabled(Ctl::Check, true);
}

void DrillModel::selectAll() {
  selStart = selEnd = caret = 0;
  moveCaret(static_cast<int>(field.size()), true);
}

void DrillModel::moveCaret(int pos, bool mark) {
  if (mark) {
    int anchor;
    if (selEnd > selStart && caret == selStart) {
      anchor = selEnd;
    } else if (selEnd > selStart && caret == selEnd) {
      anchor = selStart;
    } else {
      anchor = caret;
    }
    selStart = std::min(anchor, pos);
    selEnd = std::max(anchor, pos);
  } else {
    deselect();
  }
  caret = pos;
}

void DrillModel::removeSelection() {
  if (selStart < selEnd && selEnd <= static_cast<int>(field.size())) {
    field.erase(selStart, selEnd - selStart);
    if (caret > selStart) caret -= std::min(caret, selEnd) - selStart;
    deselect();
    textDirty_ = true;
  }
}

void DrillModel::insert(const std::u16string& s) {
  removeSelection();
  const int remaining = kMaxFieldLength - static_cast<int>(field.size());
  if (remaining != 0) {
    const std::u16string part = s.substr(0, remaining);
    field.insert(caret, part);
    caret += static_cast<int>(part.size());
    textDirty_ = true;
  }
}

void DrillModel::backspace() {
  if (hasSelection()) {
    removeSelection();
  } else if (caret > 0) {
    // A surrogate pair goes as one; a combining mark goes on its own.
    if (caret > 1 && isLow(field[caret - 1]) && isHigh(field[caret - 2])) {
      field.erase(caret - 2, 2);
      caret -= 2;
    } else {
      field.erase(caret - 1, 1);
      caret -= 1;
    }
    textDirty_ = true;
  }
}

void DrillModel::del() {
  if (hasSelection()) {
    removeSelection();
  } else {
    const int n = nextCaretStop(caret) - caret;
    if (n > 0) {
      field.erase(caret, n);
      textDirty_ = true;
    }
  }
}

void DrillModel::paste() {
  if (!clipboard.empty() || hasSelection()) insert(clipboard);
}

bool DrillModel::caretStop(int pos) const {
  const size_t i = static_cast<size_t>(pos);
  if (isLow(field[i]) && isHigh(field[i - 1])) return false;
  const char32_t prev = shown(codePointBefore(field, i));
  const char32_t cur = shown(codePointAt(field, i));
  if (isControl(prev) || isControl(cur)) return true;
  return !isExtend(cur);
}

int DrillModel::nextCaretStop(int pos) const {
  const int len = static_cast<int>(field.size());
  if (pos >= len) return pos;
  ++pos;
  while (pos < len && !caretStop(pos)) ++pos;
  return pos;
}

int DrillModel::previousCaretStop(int pos) const {
  if (pos <= 0) return pos;
  --pos;
  while (pos > 0 && !caretStop(pos)) --pos;
  return pos;
}

}  // namespace pupil
