#pragma once
// A circle that turns by a fixed step when the player clicks it, showing a highlight while it
// turns. It works on its own, without the puzzle controller.
#include <memory>

#include "platform/core/Behaviour.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Ref.h"

namespace quillow {

class GameObject;
class Sprite;
class SpriteRenderer;

class RotateCirclePiece : public Behaviour {
 public:
  // Scene settings.
  Ref<GameObject> circleTransform;
  float rotationSteptime = 0.5f;
  int rotation = 60;
  bool isRotating = false;
  std::shared_ptr<Sprite> spriteDefault;
  std::shared_ptr<Sprite> spriteHighlight;
  Ref<GameObject> SpriteHighlightObj;
  Ref<SpriteRenderer> spriteR;
  Ref<SpriteRenderer> wheelSpriteR;
  Color wheelHighlightColor = Color::White();

  void Start() override;
  void Update() override;

 private:
  bool PointerIsOnMe() const;
};

}  // namespace quillow
