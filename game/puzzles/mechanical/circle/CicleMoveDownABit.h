#pragma once
// Brings its object a little nearer the camera while it is shown, and eases it back when hidden.
#include "platform/core/Component.h"

namespace quillow {

class CicleMoveDownABit : public Component {
 public:
  static constexpr float REST_Z = -1.58f;
  static constexpr float SHOWN_Z = -1.7f;
  static constexpr float SHOW_SECONDS = 0.5f;
  static constexpr float HIDE_SECONDS = 1.0f;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace quillow
