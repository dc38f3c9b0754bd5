#pragma once
// A coloured, numbered piece on a wheel. It finds targets and spawn dots through its trigger:
// a target with room takes it, a full target or a spawn dot sends its wheel back.
#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Ref.h"

namespace quillow {

class CirclePuzzleController;
class Collider;
class SpriteRenderer;
class Text;

class CirclePuzzleMovingPiece : public Component {
 public:
  // Scene settings (set by the piece template and the controller).
  Ref<CirclePuzzleController> Cpc;
  Ref<SpriteRenderer> spriteR;
  Ref<Text> txt;
  bool Active = false;
  Color colour = Color::White();
  int number = 0;

  void SetColour(const Color& colourSet, int number);

  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  // The wheel carrying the piece (its parent) turns back.
  void SendWheelBack();
};

}  // namespace quillow
