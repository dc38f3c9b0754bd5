#pragma once
// Enlarges one centre arrow (under the pointer, say) and shrinks it back.
#include "platform/core/Component.h"

namespace quillow {

class CircleCenterArrowsIndividualGrow : public Component {
 public:
  static constexpr float SECONDS = 0.1f;
  static constexpr float GROWN_SCALE = 1.0f;
  static constexpr float REST_SCALE = 0.75f;

  void Grow();
  void Shrink();
};

}  // namespace quillow
