// Keystrokes and pastes into an emulated answer field. The field appends
// what the drill's insertion filter lets through and erases the last
// character on backspace; pasting bypasses the filter, so the field's own
// promise (only digits and at most one comma) is checked while nothing
// pasted is left.
//
// Input bytes, read one after another:
//   0x00-0xEF  the key with that code (ASCII and Latin-1)
//   0xF0-0xFB  a key up to U+BFFFF: (byte - 0xF0) << 16 | next two bytes
//   0xFC       a key from the next four bytes, any 32-bit value
//   0xFD       backspace
//   0xFE       paste: a length byte, then that many bytes of raw text
//   0xFF       backspace as well

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/answer_entry.h"

namespace {

struct Field {
  std::string text;
  std::vector<bool> pasted;  // one flag per character of text
  std::size_t pastedCount = 0;

  void append(char c, bool fromPaste) {
    text.push_back(c);
    pasted.push_back(fromPaste);
    pastedCount += fromPaste;
  }
  void eraseLast() {
    if (text.empty()) return;
    text.pop_back();
    pastedCount -= pasted.back();
    pasted.pop_back();
  }
};

[[noreturn]] void fail(const char* what, char32_t key, const std::string& text) {
  std::fprintf(stderr, "answer field: %s (key U+%04X, text \"%s\")\n", what,
               static_cast<unsigned>(key), text.c_str());
  std::abort();
}

void type(Field& field, char32_t key) {
  if (key == srednee::kBackspace) {
    field.eraseLast();
    return;
  }
  const std::string before = field.text;
  const std::string taken = srednee::filterAnswerKeys(std::u32string(1, key), field.text, 1);
  if (taken.size() > 1) fail("took more than the one key typed", key, before);
  for (const char c : taken) {
    if (!((c >= '0' && c <= '9') || c == ','))
      fail("let through a character that is no digit or comma", key, before);
    field.append(c, false);
  }
}

void checkTyped(const Field& field, char32_t lastKey) {
  if (field.pastedCount != 0) return;
  int commas = 0;
  for (char c : field.text) {
    if (c == ',') {
      ++commas;
    } else if (c < '0' || c > '9') {
      fail("typed text holds a character that is no digit or comma", lastKey, field.text);
    }
  }
  if (commas > 1) fail("typed text holds more than one comma", lastKey, field.text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Field field;
  std::size_t at = 0;
  auto next = [&]() -> std::uint32_t { return at < size ? data[at++] : 0; };
  while (at < size) {
    const std::uint32_t op = next();
    char32_t key = 0;
    if (op <= 0xEF) {
      key = op;
    } else if (op <= 0xFB) {
      const std::uint32_t high = next();
      key = (op - 0xF0) << 16 | high << 8 | next();
    } else if (op == 0xFC) {
      std::uint32_t value = 0;
      for (int i = 0; i < 4; ++i) value = value << 8 | next();
      key = value;
    } else if (op == 0xFE) {
      const std::uint32_t length = next();
      for (std::uint32_t i = 0; i < length && at < size; ++i)
        field.append(static_cast<char>(next()), true);
      continue;
    } else {
      key = srednee::kBackspace;
    }
    type(field, key);
    checkTyped(field, key);
  }
  return 0;
}
