#include "platform/core/NumberText.h"

#include <charconv>
#include <cmath>

namespace quillow {

namespace {

template <class T>
std::string Shortest(T value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0) return "0";
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string NumberToText(double value) { return Shortest(value); }
std::string NumberToText(float value) { return Shortest(value); }

std::string RoundedNumberText(double value, int decimals) {
  if (!std::isfinite(value)) return NumberToText(value);
  const double scale = std::pow(10.0, decimals);
  // Halves to even on the decimal text's own value: 0.25 is exactly a half, 0.35 is not.
  const double rounded = std::nearbyint(value * scale) / scale;
  // Printed as the float the game holds, so 0.2 reads "0.2", not "0.20000000000000001".
  return NumberToText(static_cast<float>(rounded));
}

}  // namespace quillow
