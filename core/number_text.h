#pragma once
// How the drill writes a floating-point number: the general format with 15
// significant digits, as used for the expected answers and the percentage.

#include <string>
#include <string_view>

namespace srednee {

// Rounds the magnitude to 18 significant digits, then half up to 15, drops
// trailing zeros, and writes fixed notation from 0.0001 up to below 1e15
// ("300", "5,2", "0,0001") and exponent form outside it ("1E15", "1E-5").
// Zero, negative zero included, is "0". Not-a-number and infinities are
// written "NAN", "INF" and "-INF".
std::string floatToText(double value, std::string_view separator);

// The separator from a regional setting: the setting itself when it is one
// character (one UTF-8 code point), "." when it is longer or empty.
std::string decimalSeparatorFrom(std::string_view setting);

}  // namespace srednee
