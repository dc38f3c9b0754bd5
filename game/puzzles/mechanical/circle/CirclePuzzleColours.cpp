/*
 * Compares colours across all four channels, alpha included, so a half-transparent white does not
 * count as the colour of an empty slot.
 */
#include "game/puzzles/mechanical/circle/CirclePuzzleColours.h"

namespace quillow {

bool ColoursEqual(const Color& a, const Color& b) {
  const double dr = double(a.r) - b.r, dg = double(a.g) - b.g, db = double(a.b) - b.b, da = double(a.a) - b.a;
  return dr * dr + dg * dg + db * db + da * da < COLOUR_EQUALITY_SQR;
}

bool IsEmptySlotColour(const Color& colour) { return ColoursEqual(colour, Color::White()); }

}  // namespace quillow
