// Every double through the number-to-text rule, against the exact decimal
// reference the unit tests use. The first byte picks the separator, every
// following eight bytes are one double, so one input checks several.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/number_text.h"
#include "testkit/decimal_reference.h"

namespace {

void check(double value, const std::string& separator) {
  const std::string text = srednee::floatToText(value, separator);
  std::string expected;
  if (std::isnan(value)) {
    expected = "NAN";
  } else if (std::isinf(value)) {
    expected = value < 0 ? "-INF" : "INF";
  } else {
    expected = reference::floatToText(value, separator);
  }
  if (text != expected) {
    std::fprintf(stderr, "floatToText(%a, \"%s\") = \"%s\", the exact reference gives \"%s\"\n",
                 value, separator.c_str(), text.c_str(), expected.c_str());
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1 + sizeof(double)) return 0;
  const std::string separator = (data[0] & 1) ? "." : ",";
  for (std::size_t at = 1; at + sizeof(double) <= size; at += sizeof(double)) {
    double value;
    std::memcpy(&value, data + at, sizeof value);
    check(value, separator);
  }
  return 0;
}
