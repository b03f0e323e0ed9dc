// Writes floatToText of a fixed, generated list of numbers, one per line,
// into the file named on the command line. The native and the browser
// builds run it alike, and their files must be byte for byte the same.
//
// The numbers come from mt19937_64's raw output, which the standard fixes
// exactly, and from arithmetic that IEEE 754 fixes exactly (products with
// literal powers of ten, nextafter, strtod), never from std::pow or the
// distributions, whose results differ between libraries.

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "core/number_text.h"

namespace {

constexpr std::array<double, 29> kPowersOfTen = {
    1e-8, 1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 1e-1, 1e0,  1e1,  1e2,  1e3,  1e4,  1e5, 1e6,
    1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20};

double fromBits(std::uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// A mantissa in [1, 2) times a power of ten: every magnitude around the
// boundaries of the fixed notation.
double scaled(std::uint64_t bits) {
  const double mantissa = fromBits(0x3FF0000000000000ull | (bits >> 12));
  return mantissa * kPowersOfTen[bits % kPowersOfTen.size()];
}

// Sixteen digits ending in 5, the ties of the rounding to 15: the digits the
// double really holds decide, so these test the two-stage rounding.
double tie(std::uint64_t bits) {
  char text[40];
  const auto digits =
      static_cast<unsigned long long>(bits % 900000000000000ull + 100000000000000ull);
  const int exponent = static_cast<int>((bits >> 50) % 40) - 20;
  std::snprintf(text, sizeof text, "%llu5e%d", digits, exponent);
  return std::strtod(text, nullptr);
}

// What a pupil or a teacher would write: a few digits and a short fraction.
double decimal(std::uint64_t bits) {
  const auto whole = static_cast<double>(bits % 10000000);
  return whole / kPowersOfTen[8 + (bits >> 40) % 8];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: number_text_dump COUNT FILE\n");
    return 2;
  }
  const long count = std::atol(argv[1]);
  std::FILE* out = std::fopen(argv[2], "wb");
  if (out == nullptr) {
    std::perror(argv[2]);
    return 1;
  }
  std::mt19937_64 random(20261224);
  std::string text;
  for (long i = 0; i < count; ++i) {
    const std::uint64_t bits = random();
    double value = 0;
    switch (i % 6) {
      case 0: value = fromBits(bits); break;
      case 1: value = scaled(bits); break;
      case 2: value = tie(bits); break;
      case 3: value = decimal(bits); break;
      case 4: value = std::nextafter(decimal(bits), (bits & 1) ? INFINITY : -INFINITY); break;
      case 5: value = -scaled(bits); break;
    }
    text = srednee::floatToText(value, (i & 1) ? "," : ".");
    text += '\n';
    std::fwrite(text.data(), 1, text.size(), out);
  }
  return std::fclose(out) == 0 ? 0 : 1;
}
