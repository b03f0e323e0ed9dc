#pragma once
// An independent, slow reference for the number-to-text rule, built on the
// exact decimal expansion of a double (glibc prints it digit for digit).
// Shared by the unit tests and the fuzzer.

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace reference {

// Rounds a digit string half up to `count` digits; returns true when the
// carry ran out of the first digit (the string is then "1000...").
inline bool roundHalfUp(std::string& digits, std::size_t count) {
  if (digits.size() <= count) return false;
  const bool up = digits[count] >= '5';
  digits.resize(count);
  if (!up) return false;
  for (std::size_t i = count; i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
  digits.pop_back();
  return true;
}

inline std::string floatToText(double value, const std::string& sep) {
  if (value == 0.0) return "0";
  // Every finite double's exact expansion has fewer than 800 significant
  // digits, so "%.800e" is exact.
  std::vector<char> buffer(1000);
  std::snprintf(buffer.data(), buffer.size(), "%.800e", std::fabs(value));
  std::string text(buffer.data());
  const auto e = text.find('e');
  int exponent = std::stoi(text.substr(e + 1));
  std::string digits = text.substr(0, 1) + text.substr(2, e - 2);

  if (roundHalfUp(digits, 18)) ++exponent;
  if (roundHalfUp(digits, 15)) ++exponent;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = value < 0 ? "-" : "";
  if (exponent >= -4 && exponent < 15) {
    // Place the point in a zero-padded field of digits.
    const int lead = exponent < 0 ? -exponent : 0;
    std::string padded = std::string(lead, '0') + digits;
    const int pointAt = exponent < 0 ? 1 : exponent + 1;
    if (static_cast<int>(padded.size()) < pointAt) padded.append(pointAt - padded.size(), '0');
    out += padded.substr(0, pointAt);
    if (static_cast<int>(padded.size()) > pointAt) out += sep + padded.substr(pointAt);
  } else {
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += sep + digits.substr(1);
    out += "E" + std::to_string(exponent);
  }
  return out;
}

}  // namespace reference
