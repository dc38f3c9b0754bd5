#pragma once
// One wheel of the circle puzzle. It turns by a step when one of its arrow buttons is pressed,
// carrying the pieces that are its children, and swings back to where that step began when one
// of its pieces runs into a target that has no room. Its colour shows whether it is the wheel
// the player is working with.
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"

namespace quillow {

class ActionList;
class CirclePuzzleController;
class CirclePuzzleMovingPiece;
class Sprite;
class SpriteRenderer;

class CirclePuzzleWheel : public Component {
 public:
  // Scene settings.
  Ref<CirclePuzzleController> Cpc;
  Color originalColour = Color::White();
  bool wheelIsActive = false;
  std::vector<Ref<CirclePuzzleMovingPiece>> movingPieces;
  float rotationSteptime = 0.5f;
  Ref<SpriteRenderer> wheelSpriteR;
  Ref<SpriteRenderer> spriteRbutton;
  std::shared_ptr<Sprite> spriteDefault;
  std::shared_ptr<Sprite> spriteHighlight;
  Ref<SpriteRenderer> centerArrow;
  Ref<ActionList> WheelStartRotating;

  // State.
  float lastRotation = 0;
  Vector3 lastRotationValue{0, 0, 0};
  Tween rotatingTween;
  bool isRotating = false;

  static constexpr float COLOUR_SECONDS = 0.3f;

  // Called by the scene's arrow buttons.
  void Rotate(float rotation);
  void SetArrowSprite(SpriteRenderer* spriteRtemp);

  // Called inside the puzzle.
  void RotateBack();
  void SetColor(const Color& colour);
  void ResetColor();

 private:
  bool PuzzleOpen() const;
  void BeginTurn();
  void EndOfRotation();
};

}  // namespace quillow
