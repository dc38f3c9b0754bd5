#pragma once
// Numbers as the runtime's default number format writes them: the shortest text that reads back
// as the same value, with '.' as the decimal point whatever the culture ("1", "0.2", "1E+20" is
// written "1e+20").
#include <string>

namespace quillow {

std::string NumberToText(double value);
std::string NumberToText(float value);
// Rounded to this many decimals first, halves to even (0.25 -> "0.2", 0.75 -> "0.8").
std::string RoundedNumberText(double value, int decimals);

}  // namespace quillow
