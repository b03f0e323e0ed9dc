#include "core/number_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string_view>
#include <vector>

#include "testkit/decimal_reference.h"

namespace srednee {
namespace {

struct Case {
  double value;
  const char* text;
};

// GoogleTest prints a failing parameter through this operator. Hexfloat shows the exact double,
// which a rounded decimal would hide.
std::ostream& operator<<(std::ostream& os, const Case& c) {
  return os << std::hexfloat << c.value << std::defaultfloat << " -> " << c.text;
}

class FloatToTextCase : public testing::TestWithParam<Case> {};

TEST_P(FloatToTextCase, WritesGeneralFormatWithComma) {
  EXPECT_EQ(floatToText(GetParam().value, ","), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Values, FloatToTextCase,
                         testing::Values(
                             // 18 digits first (…86450), then half up: a single %.15G gives …864.
                             Case{142135814.7698645, "142135814,769865"},
                             // An exact tie rounds up, not to even.
                             Case{610027438085718.5, "610027438085719"},
                             // Rounding carries into exponent form, and back into fixed form.
                             Case{999999999999999.9, "1E15"}, Case{9.999999999999999e-05, "0,0001"},
                             Case{1.2345678901234568e+17, "1,23456789012346E17"},
                             Case{1e-5, "1E-5"}, Case{1e15, "1E15"}, Case{123e300, "1,23E302"},
                             Case{0.0001, "0,0001"}, Case{0.000123, "0,000123"}, Case{0.5, "0,5"},
                             Case{-0.0, "0"}, Case{0.0, "0"}, Case{-5.2, "-5,2"}, Case{5.2, "5,2"},
                             Case{300, "300"}, Case{100, "100"}, Case{10, "10"},
                             Case{1.0 / 3, "0,333333333333333"}, Case{2.0 / 3, "0,666666666666667"},
                             Case{-1e-300, "-1E-300"}, Case{999999999999999.0, "999999999999999"},
                             Case{INFINITY, "INF"}, Case{-INFINITY, "-INF"}, Case{NAN, "NAN"}));

TEST(FloatToText, UsesTheGivenSeparator) {
  EXPECT_EQ(floatToText(5.2, "."), "5.2");
  EXPECT_EQ(floatToText(1.5e-7, "."), "1.5E-7");
  EXPECT_EQ(floatToText(0.25, "\u066B"), "0\u066B25");
}

// Random doubles of every magnitude around the fixed range, against the
// exact-expansion reference.
TEST(FloatToText, MatchesExactDecimalReference) {
  // The fixed seed makes the engine repeat its sequence, so a failure can be reproduced.
  std::mt19937_64 random(20261222);
  std::uniform_int_distribution<int> exponent(-8, 18);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<std::uint64_t> bits;
  for (int i = 0; i < 200000; ++i) {
    double value = mantissa(random) * std::pow(10.0, exponent(random));
    if (i % 4 == 1) value = -value;
    // One step above a number of at most six decimals: 2.5 becomes 2.5000000000000004, whose tail
    // must vanish in 15 digits. Values that round to 0 become the smallest subnormal.
    if (i % 4 == 2) value = std::nextafter(std::round(value * 1e6) / 1e6, INFINITY);
    // Raw bit patterns reach the subnormals and extreme exponents that the scaled values miss.
    // Infinities and NaNs are skipped here, as the table has them.
    if (i % 4 == 3) {
      value = std::bit_cast<double>(bits(random));
      if (!std::isfinite(value)) continue;
    }
    ASSERT_EQ(floatToText(value, ","), reference::floatToText(value, ","))
        << std::hexfloat << value;
  }
}

// The windows set the C library's locale from the environment; the rule
// must not pick up its decimal comma. CI installs ru_RU.UTF-8, so there a
// missing locale is a broken machine, not a reason to pass unchecked.
TEST(FloatToText, IgnoresTheCLibraryLocale) {
  const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
  if (std::setlocale(LC_NUMERIC, "ru_RU.UTF-8") == nullptr) {
    const char* ci = std::getenv("CI");
    if (ci != nullptr && std::string_view(ci) == "true") FAIL() << "no ru_RU.UTF-8 in CI";
    GTEST_SKIP() << "no ru_RU.UTF-8";
  }
  const std::vector<Case> cases = {{3, "3"},
                                   {0.000123, "0,000123"},
                                   {1.2345678901234568e+17, "1,23456789012346E17"},
                                   {142135814.7698645, "142135814,769865"}};
  std::vector<std::string> written;
  for (const Case& c : cases) written.push_back(floatToText(c.value, ","));
  const std::string fivePointTwo = floatToText(5.2, ".");
  char printed[8];
  std::snprintf(printed, sizeof printed, "%.1f", 0.5);
  std::setlocale(LC_NUMERIC, saved.c_str());
#if defined(SREDNEE_PORTABLE_DIGITS)
  // The rule's snprintf path has met a comma, not a point.
  EXPECT_STREQ(printed, "0,5");
#endif
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(written[i], cases[i].text) << cases[i];
  EXPECT_EQ(fivePointTwo, "5.2");
}

// Length counts in characters, not bytes: U+066B is two bytes in UTF-8 yet is accepted, while two
// characters give a point.
TEST(DecimalSeparatorFrom, TakesOneCharacterElseAPoint) {
  EXPECT_EQ(decimalSeparatorFrom(","), ",");
  EXPECT_EQ(decimalSeparatorFrom("."), ".");
  EXPECT_EQ(decimalSeparatorFrom("\u066B"), "\u066B");
  EXPECT_EQ(decimalSeparatorFrom(""), ".");
  EXPECT_EQ(decimalSeparatorFrom(",,"), ".");
  EXPECT_EQ(decimalSeparatorFrom("\u066B,"), ".");
}

}  // namespace
}  // namespace srednee
