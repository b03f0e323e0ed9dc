#include "core/answer_entry.h"
#include "tests/core/field_typing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace srednee {
namespace {

// Types keys one after another into an empty field.
std::string typeInto(const std::u32string& keys) {
  std::string text;
  for (char32_t key : keys) typeAtEnd(key, text);
  return text;
}

struct Typing {
  const char* name;
  std::u32string keys;
  std::string text;
};

// What one insertion (a paste, a drop, an input method's commit) brings.
TEST(AnswerEntry, InsertedTextsAreFilteredAsAWhole) {
  struct Insertion {
    const char* name;
    std::u32string inserted;
    std::string current;
    std::string taken;
  };
  const std::vector<Insertion> cases = {
      {"digits pass", U"123", "", "123"},
      {"one comma per insertion", U"1.2,3", "", "1,23"},
      {"none where the text has one", U"4,5", "1,", "45"},
      {"the text's comma counts wherever it is", U".7", ",1", "7"},
      {"a point in the text is no comma", U".7", "1.", ",7"},
      {"backspace inserts nothing", U"1\b2", "9", "12"},
      {"signs, spaces and other scripts go", U" -1 ٣ 2е", "", "12"},
      {"nothing of nothing", U"", "12", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(filterAnswerKeys(c.inserted, c.current, std::string::npos), c.taken) << c.name;
}

TEST(AnswerEntry, KeySequencesGiveTheseTexts) {
  const std::vector<Typing> cases = {
      {"point becomes comma", U"5.2", "5,2"},
      {"second comma refused", U"5,,2", "5,2"},
      {"point after comma refused", U"5,2.1", "5,21"},
      {"minus refused", U"-3", "3"},
      {"leading comma accepted", U",5", ",5"},
      {"backspace erases", U"12\b", "1"},
      {"copy cut paste undo refused",
       U"1\x03\x18\x16\x1a"
       U"2",
       "12"},
      {"enter escape tab space refused", U"1\r\n\x1b\t 2", "12"},
      {"letters and signs refused", U"a+Z=e%7", "7"},
      {"cyrillic and other scripts refused", U"я5Ж,٣😀", "5,"},
      {"delete refused", U"4\x7f", "4"},
      {"all digits", U"0123456789", "0123456789"},
  };
  for (const auto& c : cases) EXPECT_EQ(typeInto(c.keys), c.text) << c.name;
}

TEST(AnswerEntry, CommaTestLooksAtTheWholeText) {
  EXPECT_FALSE(filterAnswerKey(U',', "12,").has_value());
  EXPECT_FALSE(filterAnswerKey(U'.', ",12").has_value());
  EXPECT_EQ(filterAnswerKey(U'.', "12"), ',');
  // Pasted text may hold anything; only a comma in it blocks another one.
  EXPECT_EQ(filterAnswerKey(U',', "1.2"), ',');
  EXPECT_EQ(filterAnswerKey(U'5', "abc,,"), '5');
}

// Keys arriving together give what typing them one by one at the end of
// the text would insert, cut at the room left.
TEST(AnswerEntry, KeysTogetherAsIfTypedOneByOne) {
  struct Together {
    const char* name;
    std::string current;
    std::u32string keys;
    std::size_t room;
  };
  const std::vector<Together> cases = {
      {"digits and a point", "", U"5.2", 100},
      {"a comma already there", "1,5", U"2,3.4", 100},
      {"a comma in the keys only once", "", U",5,,2.", 100},
      {"backspace skipped", "12", U"3\b4", 100},
      {"prose with figures", "", U"Итого: 12 руб. 50 коп., т.е. 12,50 😀", 100},
      {"cut at the room left", "", U"123456789", 4},
      {"a refused comma takes no room", "1,", U",,,5", 1},
      {"no room", "99", U"123", 0},
  };
  for (const auto& c : cases) {
    std::string text = c.current;
    for (const char32_t key : c.keys) {
      if (text.size() - c.current.size() >= c.room) break;
      const auto accepted = filterAnswerKey(key, text);
      if (accepted && *accepted != '\b') text += *accepted;
    }
    EXPECT_EQ(filterAnswerKeys(c.keys, c.current, c.room), text.substr(c.current.size())) << c.name;
  }
}

TEST(AnswerEntry, AnyTextEnablesTheCheck) {
  EXPECT_TRUE(answerEnablesCheck("5"));
  EXPECT_TRUE(answerEnablesCheck(","));
  EXPECT_TRUE(answerEnablesCheck(" "));
  EXPECT_FALSE(answerEnablesCheck(""));
}

}  // namespace
}  // namespace srednee
