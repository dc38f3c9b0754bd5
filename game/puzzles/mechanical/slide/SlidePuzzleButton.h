#pragma once
// One piece of the slide puzzle. It listens for the primary button (or the gamepad's select),
// looks through the cursor with a ray from the main camera and, when the ray finds this piece
// first, asks its board to slide it. It also swaps the pointer cursor while it is under the
// pointer.
#include <memory>

#include "game/puzzles/mechanical/slide/CorrectPlace.h"
#include "game/puzzles/mechanical/slide/CorrectPlace2.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace quillow {

class SlidePuzzleController;
class Texture;

class SlidePuzzleButton : public Behaviour {
 public:
  // Set by the board when it creates the piece.
  Ref<SlidePuzzleController> controller;
  // The cell the piece stands in, or is sliding to.
  int verticalIndex = 0;
  int horizontalIndex = 0;
  bool isMoving = false;
  CorrectPlace correctPlace = CorrectPlace::none;
  CorrectPlace2 correctPlace2 = CorrectPlace2::none;
  // Set by the board's solved test.
  bool isInCorrectSpot = false;
  // The pointer cursor's texture from before any piece changed it.
  std::shared_ptr<Texture> normalTexture;

  void Start() override;
  void Update() override;
  void OnMouseEnter() override;
  void OnMouseExit() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void RestorePointer();
  // A piece that never became active never changed the pointer and has nothing to give back.
  bool rememberedNormal_ = false;
};

}  // namespace quillow
