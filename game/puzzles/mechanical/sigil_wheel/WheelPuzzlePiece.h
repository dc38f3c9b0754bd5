#pragma once
// One sigil piece of the wheel puzzle. It is dragged with the mouse, or carried with the gamepad
// (a select press picks it up, a later select press drops it), and locks into place when it is
// dropped on its solved picture while the wheel stands at the piece's correct index. A drop
// anywhere else sends it gliding back to where the drag began. The drag keeps the piece's height
// (y) and moves it in the world's x-z plane.
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/tween/Sequence.h"

namespace quillow {

class GameObject;
class Texture;
class WheelPuzzleControl;

class WheelPuzzlePiece : public Behaviour {
 public:
  // Squared world distance under which a drop counts as on the solved picture, and under which a
  // piece that does not lock counts as barely moved (it shakes as it settles).
  static constexpr float LOCKDISTANCESQR = 0.018f;
  static constexpr float GLIDESECONDS = 0.5f;
  static constexpr float SHAKESECONDS = 0.2f;
  static constexpr float SHAKESTRENGTH = 0.05f;
  static constexpr int SHAKEVIBRATO = 10;
  static constexpr float SHAKERANDOMNESS = 90.0f;

  // Scene settings. Only the first entry of correctPositions is the wheel index the piece locks
  // at; the others are not read.
  std::vector<int> correctPositions{0, 0};
  Ref<WheelPuzzleControl> wheelController;
  // Objects with a sprite renderer: the picture shown until the piece is solved, and the one
  // shown once it is (its position is the solved position).
  Ref<GameObject> pieceRotating;
  Ref<GameObject> pieceSolved;
  bool deactivated = true;

  // State.
  bool undebuged = false;
  bool solved = false;
  Vector3 originalPos{0, 0, 0};
  bool dragging = false;
  Vector3 offset{0, 0, 0};
  bool moving = false;
  std::shared_ptr<Texture> normalCursorTexture;
  bool overwriteMouseUp = false;
  bool gamePadDragging = false;
  bool gamePadReleased = false;

  // Called by the scene: the cursor changes over this piece, or not.
  // The piece in its socket on the wheel, at once and without the solved lists (a room entered
  // again after the puzzle was solved).
  void ShowLocked();
  void EnableMouseOver() { deactivated = false; }
  void DisableMouseOver() { deactivated = true; }

  void Start() override;
  void Update() override;
  void OnMouseEnter() override;
  void OnMouseExit() override;
  void OnDisable() override;
  void OnDestroy() override { RestoreCursor(); }

 private:
  void MouseSteps(WheelPuzzleControl& wheel);
  void GamepadSteps();
  // Takes the offset and the drag's start; false when the point is not on this piece.
  bool TryPickUp(Vector2 screenPoint);
  void Follow(Vector2 screenPoint);
  void Drop(WheelPuzzleControl& wheel);
  void Lock(WheelPuzzleControl& wheel);
  void GlideBack();
  Routine FinishedMove();
  void DebugTint(const WheelPuzzleControl& wheel);
  bool AtCorrectIndex(const WheelPuzzleControl& wheel) const;
  void RestoreCursor();

  bool cursorTaken_ = false;
  // The glide home under way, so that switching the piece off can finish it.
  Sequence glide_;
};

}  // namespace quillow
