#pragma once
// Replaces its sprite with the picture of the same name from the raw data folder ("<sprite
// name>.png"), so a picture can be swapped without rebuilding the game. A missing or unreadable
// file leaves the sprite as it was.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace quillow {

class SpriteRenderer;

class LoadImageFromRawDataFolder : public Component {
 public:
  Ref<SpriteRenderer> spriteR;

  static constexpr float PIXELS_PER_UNIT = 100.0f;

  void Start() override;
};

}  // namespace quillow
