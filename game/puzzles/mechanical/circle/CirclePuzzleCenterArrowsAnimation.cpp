/*
 * Plays a ripple over the centre arrows, each growing and shrinking before the next begins; empty
 * entries are skipped.
 */
#include "game/puzzles/mechanical/circle/CirclePuzzleCenterArrowsAnimation.h"

#include "platform/tween/Tweens.h"

namespace quillow {

void CirclePuzzleCenterArrowsAnimation::AnimateActivation() {
  Sequence ripple = Tweens::NewSequence(GetWorld());
  for (const Ref<GameObject>& arrow : arrowsToAnimate) {
    GameObject* object = arrow.Get();
    if (!object) continue;
    ripple.Append(Tweens::DOScale(*object, GROWN_SCALE, STEP_SECONDS));
    ripple.Append(Tweens::DOScale(*object, REST_SCALE, STEP_SECONDS));
  }
  // Prepending delays the whole ripple once, not each arrow.
  ripple.PrependInterval(LEADING_PAUSE);
}

}  // namespace quillow
