/*
 * Both methods tween to a fixed scale rather than by a factor, so repeated calls do not add up.
 */
#include "game/puzzles/mechanical/circle/CircleCenterArrowsIndividualGrow.h"

#include "platform/tween/Tweens.h"

namespace quillow {

void CircleCenterArrowsIndividualGrow::Grow() { Tweens::DOScale(GetGameObject(), GROWN_SCALE, SECONDS); }

void CircleCenterArrowsIndividualGrow::Shrink() { Tweens::DOScale(GetGameObject(), REST_SCALE, SECONDS); }

}  // namespace quillow
