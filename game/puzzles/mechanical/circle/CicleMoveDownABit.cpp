/*
 * Slides the object between two depths. Enabling first sets REST_Z in zero seconds, so each
 * showing starts from the same place.
 */
#include "game/puzzles/mechanical/circle/CicleMoveDownABit.h"

#include "platform/tween/Tweens.h"

namespace quillow {

void CicleMoveDownABit::OnEnable() {
  Tweens::NewSequence(GetWorld())
      .Append(Tweens::DOLocalMoveZ(GetGameObject(), REST_Z, 0))
      .Append(Tweens::DOLocalMoveZ(GetGameObject(), SHOWN_Z, SHOW_SECONDS));
}

void CicleMoveDownABit::OnDisable() { Tweens::DOLocalMoveZ(GetGameObject(), REST_Z, HIDE_SECONDS); }

}  // namespace quillow
