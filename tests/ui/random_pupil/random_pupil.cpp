#include "tests/ui/random_pupil/random_pupil.h"

#include <algorithm>
#include <array>
#include <string>

namespace pupil {

namespace {

const std::array<std::u16string_view, 11> kRight = {u"",  u"3", u"26", u"300", u"23", u"30",
                                                    u"4", u"4", u"5",  u"5,2", u"50"};

// What a pupil may paste: digits and separators, letters of both scripts,
// a combining accent, emoji with and without a skin tone or variation
// selector, tabs, line breaks and DEL.
const std::u32string kPasteAlphabet =
    U"0123456789,,..  -+abzAZабвгдежЖЯё\u00E9\u20AC\u00BD\u0301\uFE0F\U0001F600\U0001F389\U0001F3FB\t\n\r\x7F";

// What a pupil may type besides digits and separators: letters, signs,
// other scripts' digits, emoji and control characters (Escape left out:
// it closes the program).
const std::u32string kTypeAlphabet =
    U"abcxyzQWERTYабвгдеёжзийЯЮЭ-+=/*()!?;:'\"<>@#$%^&_~`[]{}|\\\u00E9\u00DF\u20AC\u00BD\u0663\uFF15"
    U"\U0001F600\U0001F389\U0001F4AF\x01\x02\x03\x07\x08\x09\x0A\x0D\x1C\x1F\x7F";

}  // namespace

uint64_t RandomPupil::scrambled(uint64_t seed) {
  // splitmix64's output function alone, a bijection: seeds stay distinct.
  uint64_t z = seed;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

uint64_t RandomPupil::bits() {
  // splitmix64: the same sequence for a seed on every platform.
  uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

Event RandomPupil::key(Key k, bool shift) {
  Event e;
  e.kind = Kind::KeyPress;
  e.key = k;
  e.shift = shift;
  return e;
}

Event RandomPupil::typed(char32_t c, bool ctrl) {
  Event e;
  e.kind = Kind::Type;
  e.ch = c;
  e.ctrl = ctrl;
  return e;
}

Event RandomPupil::clickOn(Ctl c) {
  const Rect r = controlRect(c);
  Event e;
  e.kind = Kind::Click;
  e.x = r.x + below(r.w);
  e.y = r.y + below(r.h);
  return e;
}

Event RandomPupil::clickAnywhere() {
  Event e;
  e.kind = Kind::Click;
  e.x = below(kWindowWidth);
  e.y = below(kWindowHeight);
  return e;
}

Event RandomPupil::anyKey() {
  static constexpr std::array<Key, 24> keys = {
      Key::Tab,         Key::Tab,       Key::Tab,         Key::Backtab,     Key::Backtab,
      Key::Enter,       Key::Enter,     Key::KeypadEnter, Key::Space,       Key::Space,
      Key::Backspace,   Key::Backspace, Key::Delete,      Key::ShiftDelete, Key::CtrlInsert,
      Key::ShiftInsert, Key::Left,      Key::Left,        Key::Right,       Key::Right,
      Key::Up,          Key::Down,      Key::Home,        Key::End};
  const Key k = keys[below(static_cast<int>(keys.size()))];
  const bool canShift = k == Key::Left || k == Key::Right || k == Key::Up || k == Key::Down ||
                        k == Key::Home || k == Key::End;
  return key(k, canShift && chance(35));
}

Event RandomPupil::anyCharacter() {
  const int r = below(100);
  if (r < 45) return typed(U'0' + below(10));
  if (r < 55) return typed(chance(50) ? U',' : U'.');
  if (r < 60) return typed(U' ');
  if (r < 70) {
    // Ctrl+letter, with the editing shortcuts more often than the rest.
    static constexpr std::u32string_view often = U"ACVXZ";
    const char32_t letter = chance(60) ? often[below(5)] : U'A' + below(26);
    return typed(letter - U'A' + 1, true);
  }
  if (r >= 88) return anyCommit();
  return typed(kTypeAlphabet[below(static_cast<int>(kTypeAlphabet.size()))]);
}

// What an input method commits: what dead keys and Compose make (a letter
// with an accent, a fraction, a dash, a quote, a cedilla, a comma), digits
// and separators as a full-width or direct input would send them, or any
// text at all; sometimes after a pre-edit.
Event RandomPupil::anyCommit() {
  static constexpr std::array<std::u16string_view, 12> composed = {
      u"\u00E9", u"\u00E2", u"\u00BD", u"\u2013", u"\"",     u"\u00B8",
      u",",      u".",      u"5",      u"1.2,3",  u"\uFF15", u"\b7"};
  Event e;
  e.kind = Kind::Commit;
  const int r = below(100);
  if (r < 50) {
    e.text = composed[below(static_cast<int>(composed.size()))];
  } else if (r < 90) {
    e.text = anyText();
  }  // else a pre-edit given up: nothing committed
  if (chance(30)) e.preedit = chance(50) ? u"\u00B4" : anyText();
  return e;
}

std::u16string RandomPupil::anyText() {
  if (chance(25)) {
    // An answer, right for some task, or with a point for task 9.
    const int n = 1 + below(10);
    if (n == 9 && chance(50)) return u"5.2";
    return std::u16string(kRight[n]);
  }
  std::u16string text;
  const int length = below(7);
  for (int i = 0; i < length; ++i) {
    const char32_t c = kPasteAlphabet[below(static_cast<int>(kPasteAlphabet.size()))];
    if (c >= 0x10000) {
      text += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      text += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      text += static_cast<char16_t>(c);
    }
  }
  return text;
}

// A screen reader's press or focus on any control, or its text put into the
// field. A press that the drill takes waits for Qt's shown click (100 ms):
// those are the rarer ones; refused ones (disabled controls, anything under
// the dialog) cost nothing.
Event RandomPupil::screenReader(const DrillModel& model) {
  Event e;
  const int r = below(100);
  if (r < 45) {
    e.kind = Kind::ReaderPress;
    e.ctl = static_cast<Ctl>(1 + below(static_cast<int>(Ctl::Quit)));
    if (model.reportsEnabled(e.ctl) && e.ctl != Ctl::Field && !chance(6)) {
      e.kind = Kind::ReaderFocus;
    }
  } else if (r < 60) {
    e.kind = Kind::ReaderFocus;
    e.ctl = static_cast<Ctl>(1 + below(static_cast<int>(Ctl::Quit)));
  } else {
    e.kind = Kind::ReaderText;
    e.ctl = Ctl::Field;
    const int op = below(10);
    e.textOp = op < 6 ? TextOp::Insert : op < 8 ? TextOp::Delete : TextOp::ReplaceAll;
    const int size = static_cast<int>(model.field.size());
    e.offset = below(size + 1);
    e.length = below(size - e.offset + 1);
    if (e.textOp != TextOp::Delete)
      e.text = chance(40) ? std::u16string(1, u'0' + below(10)) : anyText();
  }
  return e;
}

// A click sent straight to a control, or a key sent straight to the main
// window's native window: past the window system, where the dialog's
// modality would stop them.
Event RandomPupil::sentStraight(const DrillModel& model) {
  if (chance(50)) {
    Event e;
    e.kind = Kind::SentClick;
    e.ctl = static_cast<Ctl>(1 + below(static_cast<int>(Ctl::Quit)));
    return e;
  }
  Event e = chance(60) ? anyKey() : anyCharacter();
  if (model.dialogUp && chance(30)) e = key(Key::Escape);
  e.toMain = true;
  e.sent = true;
  return e;
}

Event RandomPupil::noise(const DrillModel& model) {
  if (chance(5)) return screenReader(model);
  if (chance(3)) return sentStraight(model);
  const int r = below(100);
  if (r < 26) {
    if (chance(75)) {
      // Somewhere on a control, whether it can be seen or not.
      const int c = 1 + below(static_cast<int>(Ctl::Quit));
      return clickOn(static_cast<Ctl>(c));
    }
    return clickAnywhere();
  }
  if (r < 29) {
    Event e = chance(70) ? clickOn(Ctl::Field) : clickAnywhere();
    e.kind = Kind::RightClick;
    return e;
  }
  if (r < 32) {
    Event e;
    e.kind = Kind::SetClipboard;
    e.text = anyText();
    return e;
  }
  if (r < 33) {
    Event e;
    e.kind = Kind::DialogClick;
    e.x = below(kDialogWidth);
    e.y = below(kDialogHeight);
    return e;
  }
  if (r < 65) return anyKey();
  (void)model;
  return anyCharacter();
}

Event RandomPupil::noiseInDialog(const DrillModel& model) {
  // Under the dialog the main window refuses all of these too.
  if (chance(15)) return screenReader(model);
  if (chance(10)) return sentStraight(model);
  const int r = below(100);
  if (r < 30) {
    Event e;
    e.kind = Kind::DialogClick;
    if (chance(50)) {
      e.x = kOk.x + below(kOk.w);
      e.y = kOk.y + below(kOk.h);
    } else {
      e.x = below(kDialogWidth);
      e.y = below(kDialogHeight);
    }
    return e;
  }
  if (r < 45)
    return chance(50) ? clickOn(static_cast<Ctl>(1 + below(static_cast<int>(Ctl::Quit))))
                      : clickAnywhere();
  Event e;
  if (r < 50) {
    e = key(Key::Escape);
  } else if (r < 85) {
    e = anyKey();
  } else {
    e = anyCharacter();
  }
  // Some go to the main window, which the dialog must hold off.
  e.toMain = chance(30);
  return e;
}

void RandomPupil::plan(const DrillModel& m) {
  plan_.clear();
  if (m.dialogUp) {
    switch (below(4)) {
      case 0: plan_.push_back(key(Key::Enter)); break;
      case 1: plan_.push_back(key(Key::Space)); break;
      default: {
        Event e;
        e.kind = Kind::DialogClick;
        e.x = kOk.x + below(kOk.w);
        e.y = kOk.y + below(kOk.h);
        plan_.push_back(e);
      }
    }
    return;
  }
  if (!m.panelOpen) {
    if (m.focus == Ctl::Start && chance(40)) {
      plan_.push_back(key(chance(50) ? Key::Enter : Key::Space));
    } else {
      plan_.push_back(clickOn(Ctl::Start));
    }
    return;
  }
  if (m.checkEnabled && m.caption != "проверить") {
    plan_.push_back(clickOn(Ctl::Check));
    return;
  }
  if (m.fieldEnabled) {
    // Answer the task on screen: right most of the time.
    std::u16string answer(kRight[m.currentTask]);
    if (!chance(75)) answer = anyText();
    plan_.push_back(clickOn(Ctl::Field));
    plan_.push_back(key(Key::End));
    plan_.push_back(key(Key::Home, true));
    if (chance(15)) {
      Event paste;
      paste.kind = Kind::SetClipboard;
      paste.text = answer;
      plan_.push_back(paste);
      plan_.push_back(key(Key::ShiftInsert));
    } else {
      for (char16_t c : answer) plan_.push_back(typed(c == u',' && chance(50) ? U'.' : c));
      if (answer.empty()) plan_.push_back(typed(U'0' + below(10)));
    }
    if (chance(60)) {
      plan_.push_back(clickOn(Ctl::Check));
    } else {
      plan_.push_back(key(Key::Tab));
      plan_.push_back(key(chance(50) ? Key::Enter : Key::Space));
    }
    return;
  }
  // Pick a task: mostly one not solved yet.
  std::vector<int> open;
  for (int n = 1; n <= 10; ++n) {
    if (m.taskEnabled[n]) open.push_back(n);
  }
  if (!open.empty()) {
    plan_.push_back(clickOn(taskCtl(open[below(static_cast<int>(open.size()))])));
  } else {
    // Nothing left to open: back to the title screen and start again.
    plan_.push_back(clickOn(Ctl::ClosePanel));
    plan_.push_back(clickOn(Ctl::Start));
  }
}

Event RandomPupil::next(const DrillModel& model) {
  for (;;) {
    Event e;
    if (!plan_.empty() && chance(85)) {
      e = plan_.front();
      plan_.erase(plan_.begin());
    } else if (plan_.empty() && chance(30)) {
      plan(model);
      continue;
    } else {
      if (!plan_.empty() && chance(20)) plan_.clear();  // changed their mind
      e = model.dialogUp ? noiseInDialog(model) : noise(model);
    }
    if (!model.wouldClose(e)) return e;
  }
}

std::optional<Event> RandomPupil::closing(const DrillModel& model) {
  if (model.dialogUp) return std::nullopt;
  std::vector<Event> ways = {key(Key::Escape), typed(27)};
  Event box;
  box.kind = Kind::CloseBox;
  ways.push_back(box);
  if (!model.panelOpen) ways.push_back(clickOn(Ctl::Quit));
  if (model.focus == Ctl::Quit) ways.push_back(key(Key::Enter));
  Event e = ways[below(static_cast<int>(ways.size()))];
  return e;
}

}  // namespace pupil
