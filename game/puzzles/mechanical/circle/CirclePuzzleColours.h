#pragma once
// Colour rules of the circle puzzle. Slots and pieces compare colours with a tolerance, and white
// stands for "nothing here": an empty slot holds white.
#include "platform/core/MathUtil.h"

namespace quillow {

// Two colours are the same when the squares of their four channel differences add up to less.
inline constexpr double COLOUR_EQUALITY_SQR = 1e-10;

bool ColoursEqual(const Color& a, const Color& b);
// The colour of an empty slot.
bool IsEmptySlotColour(const Color& colour);

}  // namespace quillow
