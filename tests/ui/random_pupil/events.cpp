/*
 * Puts controls, keys, text and whole events into words, so that a run can be printed as a
 * numbered list. The list form of describe calls the single-event form, which takes names from
 * ctlName and keyName and quotes text through literal. Text is held as UTF-16 and goes out as
 * UTF-8: literal escapes what would be invisible in print, and utf8 encodes the rest. The
 * functions keep no state.
 */
#include "tests/ui/random_pupil/events.h"

#include <cstdio>

namespace pupil {

// The ten task buttons have no case of their own and leave the switch by its default: the third
// one gives taskOf 3 and so "taskButtons3". When focus is compared, the model's name and the
// program's both come from here.
std::string ctlName(Ctl c) {
  switch (c) {
    case Ctl::None: return "nothing";
    case Ctl::Start: return "startButton";
    case Ctl::ClosePanel: return "closePanelButton";
    case Ctl::Field: return "answerField";
    case Ctl::Check: return "checkButton";
    case Ctl::Quit: return "quitButton";
    case Ctl::Other: return "other";
    default: break;
  }
  return "taskButtons" + std::to_string(taskOf(c));
}

std::string keyName(Key k) {
  switch (k) {
    case Key::Tab: return "Tab";
    case Key::Backtab: return "Shift+Tab";
    case Key::Enter: return "Enter";
    case Key::KeypadEnter: return "keypad Enter";
    case Key::Space: return "Space";
    case Key::Backspace: return "Backspace";
    case Key::Delete: return "Delete";
    case Key::ShiftDelete: return "Shift+Delete";
    case Key::CtrlInsert: return "Ctrl+Insert";
    case Key::ShiftInsert: return "Shift+Insert";
    case Key::Left: return "Left";
    case Key::Right: return "Right";
    case Key::Up: return "Up";
    case Key::Down: return "Down";
    case Key::Home: return "Home";
    case Key::End: return "End";
    case Key::Escape: return "Escape";
  }
  return "?";
}

// The size of the code point sets the length, with six bits to each continuation byte. U+0436
// takes the two-byte branch: 0xC0 | 0x10 gives 0xD0, and 0x80 | 0x36 gives 0xB6.
std::string utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

std::string utf8(const std::u16string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t c = s[i];
    // A high half counts as a pair only when a low half follows, and the index then skips that low
    // half. D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. A half without its partner goes on
    // as its own value.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    }
    out += utf8(c);
  }
  return out;
}

std::string literal(const std::u16string& s) {
  std::string out = "\"";
  for (size_t i = 0; i < s.size(); ++i) {
    const char16_t c = s[i];
    char buf[16];
    // Combining marks would merge with the character before them in print and control characters
    // would not show, so both become four-digit escapes. Surrogate halves are escaped one by one,
    // because this loop looks at single code units.
    if (c < 0x20 || c == 0x7F || (c >= 0x300 && c <= 0x36F) || (c >= 0xFE00 && c <= 0xFE0F) ||
        (c >= 0xD800 && c < 0xE000)) {
      std::snprintf(buf, sizeof buf, "\\u%04X", static_cast<unsigned>(c));
      out += buf;
    } else if (c == u'"' || c == u'\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else {
      out += utf8(std::u16string(1, c));
    }
  }
  return out + "\"";
}

std::string describe(const Event& e) {
  const std::string target = e.sent     ? " sent straight to the main window"
                             : e.toMain ? " to the main window"
                                        : "";
  switch (e.kind) {
    case Kind::Click: return "click at (" + std::to_string(e.x) + ", " + std::to_string(e.y) + ")";
    case Kind::RightClick:
      return "right click at (" + std::to_string(e.x) + ", " + std::to_string(e.y) + "), Paste";
    case Kind::DialogClick:
      return "click the dialog at (" + std::to_string(e.x) + ", " + std::to_string(e.y) + ")";
    case Kind::KeyPress: {
      // These three names already say Shift, so the flag must not add it again.
      const bool shifted = e.shift && e.key != Key::Backtab && e.key != Key::ShiftDelete &&
                           e.key != Key::ShiftInsert;
      return "key " + std::string(shifted ? "Shift+" : "") + keyName(e.key) + target;
    }
    case Kind::Type: {
      // Ctrl letters count from 1: ch 3 gives 'A' + 2, which is C.
      if (e.ctrl) return "type Ctrl+" + std::string(1, static_cast<char>('A' + e.ch - 1)) + target;
      char buf[32];
      std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(e.ch));
      // Control characters appear by number only, so that they cannot upset the printed list.
      const bool printable = e.ch >= 0x20 && e.ch != 0x7F && !(e.ch >= 0x80 && e.ch < 0xA0);
      return "type " + std::string(buf) + (printable ? " '" + utf8(e.ch) + "'" : "") + target;
    }
    case Kind::SetClipboard: return "clipboard := " + literal(e.text);
    case Kind::CloseBox: return "close box";
    case Kind::Commit:
      return "input method commits " + literal(e.text) +
             (e.preedit.empty() ? "" : " after pre-edit " + literal(e.preedit));
    case Kind::ReaderPress: return "screen reader: press " + ctlName(e.ctl);
    case Kind::ReaderFocus: return "screen reader: focus " + ctlName(e.ctl);
    case Kind::ReaderText:
      switch (e.textOp) {
        case TextOp::Insert:
          return "screen reader: insert " + literal(e.text) + " at " + std::to_string(e.offset);
        case TextOp::Delete:
          return "screen reader: delete " + std::to_string(e.length) + " from " +
                 std::to_string(e.offset);
        case TextOp::ReplaceAll: return "screen reader: set the text to " + literal(e.text);
      }
      return "?";
    case Kind::SentClick: return "click sent straight to " + ctlName(e.ctl);
  }
  return "?";
}

std::string describe(const std::vector<Event>& events) {
  std::string out;
  for (size_t i = 0; i < events.size(); ++i) {
    // Counts from 1, as a Divergence does, where 0 means the start.
    out += "  " + std::to_string(i + 1) + ". " + describe(events[i]) + "\n";
  }
  return out;
}

}  // namespace pupil
