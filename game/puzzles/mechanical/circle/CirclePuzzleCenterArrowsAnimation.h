#pragma once
// The little ripple over a junction's six arrows when the junction takes a piece.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace quillow {

class GameObject;

class CirclePuzzleCenterArrowsAnimation : public Component {
 public:
  // The arrows, in the order the ripple runs; empty entries are left out.
  std::array<Ref<GameObject>, 6> arrowsToAnimate;

  static constexpr float LEADING_PAUSE = 0.5f;
  static constexpr float STEP_SECONDS = 0.03f;
  static constexpr float GROWN_SCALE = 1.0f;
  static constexpr float REST_SCALE = 0.75f;

  void AnimateActivation();
};

}  // namespace quillow
