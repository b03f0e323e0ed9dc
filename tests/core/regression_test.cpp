// Cases the fuzzers in fuzz/ turned up or kept in their corpus, for the
// number-to-text rule and the answer field's key filter.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include "core/answer_entry.h"
#include "core/number_text.h"
#include "testkit/decimal_reference.h"
#include "tests/core/field_typing.h"

namespace srednee {
namespace {

// ---- number to text -------------------------------------------------------

struct Written {
  std::uint64_t bits;  // the double, bit for bit, as the fuzzer fed it
  const char* text;
};

std::ostream& operator<<(std::ostream& os, const Written& w) {
  return os << std::hexfloat << std::bit_cast<double>(w.bits) << std::defaultfloat << " -> "
            << w.text;
}

class FuzzedNumber : public testing::TestWithParam<Written> {};

// Literal texts, so that a fault shared by the rule and the reference still
// shows; the reference is checked as well, on both separators.
TEST_P(FuzzedNumber, IsWrittenAsRecorded) {
  const double value = std::bit_cast<double>(GetParam().bits);
  EXPECT_EQ(floatToText(value, ","), GetParam().text);
  EXPECT_EQ(floatToText(value, ","), reference::floatToText(value, ","));
  EXPECT_EQ(floatToText(value, "."), reference::floatToText(value, "."));
}

INSTANTIATE_TEST_SUITE_P(
    Corpus, FuzzedNumber,
    testing::Values(
        // Digits 16 to 18 "500" after the rounding to 18 digits: half up, exact
        // ties included.
        Written{0x430128000000002Cull, "603631883649030"},
        Written{0x40007FF000000000ull, "2,06246948242188"},
        Written{0x432C03430C6BF526ull, "3,94244292699612E15"},
        Written{0xD53F55555500B2B4ull, "-4,38616678400639E102"},
        // Negative numbers inside the fixed range and either side of it, and far
        // outside it.
        Written{0xBEFFFFFEC9FFBD01ull, "-3,0517560503482E-5"},
        Written{0xBF21BFBFBFBFBFBFull, "-0,000135414273131127"},
        Written{0xC2FFFFAEA48A2A0Dull, "-562928114246305"},
        Written{0xC2C2C2C2C2C20000ull, "-41255400997888"},
        Written{0xBFBFBFBFE8030000ull, "-0,124019617217527"},
        Written{0xBE6E000000000000ull, "-5,58793544769287E-8"},
        Written{0x6B00000000000000ull, "2,56842573317792E207"},
        // Subnormals, the smallest of them, the smallest normal and the largest.
        Written{0x00007FF000000000ull, "6,94996061456946E-310"},
        Written{0x80000000007F0000ull, "-4,1121439430632E-317"},
        Written{0x0000000000000001ull, "4,94065645841247E-324"},
        Written{0x8010000000000000ull, "-2,2250738585072E-308"},
        Written{0x7FEFFFFFFFFFFFFFull, "1,79769313486232E308"}));

TEST(FuzzedNumber, NonFiniteBitPatternsHaveTheirWords) {
  // Quiet and signalling NaNs with payloads and either sign.
  for (std::uint64_t bits : {0x7FF8000000000000ull, 0xFFF8000000000000ull, 0x7FF0000000000001ull,
                             0xFFFFFFFFFFFFFFFFull, 0x7FF4000000000ABCull}) {
    EXPECT_EQ(floatToText(std::bit_cast<double>(bits), ","), "NAN") << std::hex << bits;
  }
  EXPECT_EQ(floatToText(std::bit_cast<double>(0x7FF0000000000000ull), "."), "INF");
  EXPECT_EQ(floatToText(std::bit_cast<double>(0xFFF0000000000000ull), "."), "-INF");
}

// ---- the answer field -----------------------------------------------------

// One step in the field: a key through the filter, or a paste, which the
// filter never sees.
struct Step {
  char32_t key = 0;
  std::string paste;
  bool isPaste = false;
};
Step key(char32_t k) { return {k, {}, false}; }
Step paste(std::string text) { return {0, std::move(text), true}; }

// The field appends what is let through and erases the last character on a
// let-through backspace.
std::string enter(const std::vector<Step>& steps) {
  std::string text;
  for (const Step& step : steps) {
    if (step.isPaste) {
      text += step.paste;
      continue;
    }
    typeAtEnd(step.key, text);
  }
  return text;
}

// Keys whose low byte is a digit, a comma, a point or backspace: a filter
// that narrowed the key to char before looking at it would let them through.
TEST(FuzzedAnswerKeys, WideKeysWithAnAsciiLowByteAreRefused) {
  for (char32_t k : {U'\u0130', U'\u0139', U'\u012C', U'\u012E', U'\u0108', U'\uFF10', U'\uFF0C',
                     U'\uFF0E', U'\u0660', U'\u066B', U'\U00010030', U'\U0001002C'}) {
    EXPECT_FALSE(filterAnswerKey(k, "").has_value()) << std::hex << static_cast<std::uint32_t>(k);
    EXPECT_FALSE(filterAnswerKey(k, "12").has_value()) << std::hex << static_cast<std::uint32_t>(k);
  }
  // Past the last code point, as a raw 32-bit key event could carry.
  for (std::uint32_t k : {0x00110030u, 0x8000002Cu, 0xFFFFFF2Eu, 0xFFFFFF08u, 0xFFFFFFFFu}) {
    EXPECT_FALSE(filterAnswerKey(static_cast<char32_t>(k), "").has_value()) << std::hex << k;
  }
}

TEST(FuzzedAnswerKeys, SequencesGiveTheseTexts) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::string text;
  };
  const std::vector<Case> cases = {
      {"a wide backspace look-alike erases nothing", {key('1'), key(U'\u0108'), key('2')}, "12"},
      {"comma again after erasing the first", {key(','), key(8), key('.'), key('5')}, ",5"},
      {"erasing past the start, then a comma",
       {key(8), key(8), key(','), key(','), key('1')},
       ",1"},
      {"a pasted comma blocks a typed one", {paste("3,"), key(','), key('.'), key('4')}, "3,4"},
      {"a pasted point does not", {paste("3."), key('.'), key('4')}, "3.,4"},
      {"a comma after erasing a pasted one", {paste("a,"), key(8), key(','), key('1')}, "a,1"},
      {"a pasted backspace character is text", {paste("\b"), key(','), key(8), key(',')}, "\b,"},
  };
  for (const auto& c : cases) EXPECT_EQ(enter(c.steps), c.text) << c.name;
}

}  // namespace
}  // namespace srednee
