#pragma once
// On a canvas: screens narrower than 1.7 : 1 scale the canvas with their width, wider ones with
// their height.
#include "platform/core/Behaviour.h"

namespace quillow {

class AspectRatioAdjust : public Behaviour {
 public:
  void OnEnable() override;
};

}  // namespace quillow
