#pragma once
// The sigil wheel: eight positions, turned a step at a time by clicks on its left half (counter-
// clockwise) or right half (clockwise), with a cursor that shows which way a click would turn it.
// Every release of the pointer or the gamepad's select button asks, half a second later, whether
// every sigil piece has locked into place; when they all have, the wheel plays its sound and runs
// the solved action list. The wheel never stops taking input by itself.
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace quillow {

class ActionList;
class Sound;
class Texture;
class Transform;
class WheelPuzzlePiece;

class WheelPuzzleControl : public Behaviour {
 public:
  static constexpr int POSITIONS = 8;
  static constexpr float STEPDEGREES = 45.0f;
  static constexpr float HOVERINTERVAL = 0.2f;
  static constexpr float SOLVEDCHECKDELAY = 0.5f;
  static constexpr float PIECECURSORSIZE = 0.04f;
  static constexpr float QUADRANTCURSORSIZE = 0.05f;
  static constexpr float NORMALCURSORSIZE = 0.0185f;
  // Cursor icon IDs: over a piece; over the top-left or bottom-right quarter; over the top-right
  // or bottom-left quarter. A click turns the rim in one direction in each pair of quarters.
  static constexpr int PIECECURSORICON = 0;
  static constexpr int DOWNLEFTCURSORICON = 1;
  static constexpr int DOWNRIGHTCURSORICON = 4;

  // Scene settings.
  Vector3 mousePosStart{0, 0, 0};
  bool isMouseDown = false;
  bool left = false;
  bool top = false;
  int currentIndex = 0;
  float rotationSteptime = 0.5f;
  bool DEBUG = false;
  std::vector<Ref<WheelPuzzlePiece>> WheelPieces;
  bool interactable = false;
  Ref<ActionList> puzzleSolvedAction;
  Ref<Sound> slideMovementSound;
  Ref<Sound> clickInPlaceSound;
  Ref<Sound> SolvedPuzzleSound;
  Ref<ActionList> pieceSolvedAction;

  // State.
  Transform* cTransform = nullptr;
  bool isRotating = false;
  std::shared_ptr<Texture> normalCursorTexture;
  bool mouseOver = false;
  bool topRight = false;
  bool topLeft = false;
  bool bottomRight = false;
  bool bottomLeft = false;
  float elapsed = 0;

  // Called by the scene.
  void MakeInteractable();
  void MakeNonInteractable();
  void ToggleDebug() { DEBUG = !DEBUG; }

  void Start() override;
  void Update() override;
  void OnMouseEnter() override { mouseOver = true; }
  void OnMouseExit() override { LeaveWheel(); }
  void OnDisable() override { LeaveWheel(); }
  void OnDestroy() override { LeaveWheel(); }

 private:
  void RotateWheel(bool clockwise);
  void EndOfStep();
  Routine CheckIfSolved();
  void HoverTest();
  void ShowQuadrantCursor();
  void ClearQuadrants();
  void LeaveWheel();
  std::optional<Vector3> CentreOnScreen() const;

  // The pointer's own texture is only known once the wheel has been active; until then there
  // is nothing to give back.
  bool cursorTaken_ = false;
};

}  // namespace quillow
