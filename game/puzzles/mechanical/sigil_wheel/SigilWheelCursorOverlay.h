#pragma once
// Draws the framework's pointer cursor into the composed frame, where the framework's cursor is,
// so snapshots show what the player sees: the arrow, the grab cursor over a piece and the turn
// arrows over the wheel. The pointer arrow is drawn with its tip at the cursor; other icons are
// centred on it. One per scene; it draws while it is active.
#include <memory>

#include "platform/core/Component.h"

namespace quillow {

class Texture;

class SigilWheelCursorOverlay : public Component {
 public:
  // The arrow texture, whose tip is its top-left corner.
  std::shared_ptr<Texture> arrowTexture;

  void Awake() override;
};

}  // namespace quillow
