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

TEST(AnswerEntry, AnyTextEnablesTheCheck) {
  EXPECT_TRUE(answerEnablesCheck("5"));
  EXPECT_TRUE(answerEnablesCheck(","));
  EXPECT_TRUE(answerEnablesCheck(" "));
  EXPECT_FALSE(answerEnablesCheck(""));
}

}  // namespace
}  // namespace srednee
