#include "core/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <version>

namespace srednee {

namespace {

constexpr int kSignificant = 15;

// Decimal digits d1 d2 ... of a magnitude d1.d2d3... x 10^exponent.
struct Digits {
  std::string digits;
  int exponent = 0;
};

// The magnitude to 18 significant digits, correctly rounded from the
// double's exact binary value. std::to_chars ignores the C locale, which
// the windows set from the environment (printf would write "3,000…").
// Standard libraries without floating-point std::to_chars (libc++ before
// 14, as in emscripten) get the same digits from snprintf, whose output is
// also exact; only its decimal point follows the locale, and that point is
// skipped whatever it is. SREDNEE_PORTABLE_DIGITS takes the snprintf path
// where std::to_chars is there too, so that it is tested under a locale's
// comma (emscripten's printf ignores the locale).
Digits eighteenDigits(double magnitude) {
  char buffer[40];
#if defined(__cpp_lib_to_chars) && !defined(SREDNEE_PORTABLE_DIGITS)
  const char* end =
      std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 17)
          .ptr;
#else
  const int length = std::snprintf(buffer, sizeof buffer, "%.17e", magnitude);
  const char* end = buffer + length;
#endif
  Digits result;
  const char* p = buffer;
  for (; *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') result.digits.push_back(*p);
  }
  std::from_chars(*(p + 1) == '+' ? p + 2 : p + 1, end, result.exponent);
  return result;
}

// Half up to 15 digits: a sixteenth digit of 5 or more carries, and a carry
// out of the first digit raises the exponent (9.99...95 becomes 1E+1).
void roundToSignificant(Digits& d) {
  const bool up = d.digits[kSignificant] >= '5';
  d.digits.resize(kSignificant);
  if (up) {
    int i = kSignificant - 1;
    for (; i >= 0 && d.digits[i] == '9'; --i) d.digits[i] = '0';
    if (i >= 0) {
      ++d.digits[i];
    } else {
      d.digits.insert(d.digits.begin(), '1');
      d.digits.pop_back();
      ++d.exponent;
    }
  }
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
}

std::string fixedNotation(const Digits& d, std::string_view separator) {
  std::string out;
  const int digitCount = static_cast<int>(d.digits.size());
  if (d.exponent < 0) {
    out = "0";
    out += separator;
    out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
    out += d.digits;
    return out;
  }
  const int integerDigits = d.exponent + 1;
  if (digitCount <= integerDigits) {
    out = d.digits;
    out.append(static_cast<std::size_t>(integerDigits - digitCount), '0');
  } else {
    out = d.digits.substr(0, integerDigits);
    out += separator;
    out += d.digits.substr(integerDigits);
  }
  return out;
}

std::string exponentNotation(const Digits& d, std::string_view separator) {
  std::string out(1, d.digits[0]);
  if (d.digits.size() > 1) {
    out += separator;
    out += d.digits.substr(1);
  }
  out += 'E';
  out += std::to_string(d.exponent);
  return out;
}

}  // namespace

std::string floatToText(double value, std::string_view separator) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0.0) return "0";

  Digits d = eighteenDigits(std::fabs(value));
  roundToSignificant(d);

  std::string out = value < 0 ? "-" : "";
  const bool fixed = d.exponent >= -4 && d.exponent < kSignificant;
  out += fixed ? fixedNotation(d, separator) : exponentNotation(d, separator);
  return out;
}

std::string decimalSeparatorFrom(std::string_view setting) {
  if (setting.empty()) return ".";
  const auto lead = static_cast<unsigned char>(setting[0]);
  const std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  return setting.size() == length ? std::string(setting) : std::string(".");
}

}  // namespace srednee
