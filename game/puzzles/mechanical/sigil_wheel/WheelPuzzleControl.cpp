/*
 * Turns a press on the wheel into a 45-degree tween and a change of currentIndex, and matches the
 * pointer icon to what lies under it. RotateWheel changes the index as the turn begins; EndOfStep,
 * called when the tween completes, wraps it and lets the next press through. Pieces read
 * interactable, currentIndex, DEBUG and pieceSolvedAction from here, and CheckIfSolved reads their
 * solved flags in return.
 */
#include "game/puzzles/mechanical/sigil_wheel/WheelPuzzleControl.h"

#include <cmath>
#include <string>

#include "game/input/ControllerInputModule.h"
#include "game/puzzles/mechanical/sigil_wheel/WheelPointer.h"
#include "game/puzzles/mechanical/sigil_wheel/WheelPuzzlePiece.h"
#include "platform/core/World.h"
#include "platform/framework/ActionList.h"
#include "platform/framework/Framework.h"
#include "platform/framework/Sound.h"
#include "platform/input/InputManager.h"
#include "platform/tween/Tweens.h"

namespace quillow {

void WheelPuzzleControl::Start() {
  cTransform = &GetTransform();
  normalCursorTexture = WheelPointer::PointerTexture(GetWorld());
  cursorTaken_ = true;
}

// The pieces test this flag in their own Update, so until it is set they cannot be picked up
// either.
void WheelPuzzleControl::MakeInteractable() {
  interactable = true;
  GetWorld().Log().Info("Make SigilWheel Interactable");
}

// Takes effect on the wheel and its pieces at their next Update. A CheckIfSolved already waiting
// does not look at the flag again and still finishes.
void WheelPuzzleControl::MakeNonInteractable() {
  interactable = false;
  GetWorld().Log().Info("Make SigilWheel NON Interactable");
}

void WheelPuzzleControl::Update() {
  if (!interactable) return;
  World& world = GetWorld();
  InputManager& input = world.Get<InputManager>();
  const Vector2 cursor = world.Get<Framework>().Cursor().CursorPosition();

  if (input.GetMouseButtonDown(0) || ControllerInputModule::GetSelectButtonDown()) {
    if (WheelPointer::FirstHit(world, cursor) == &GetGameObject()) {
      if (const auto centre = CentreOnScreen()) {
        // A cursor exactly on the centre line falls to the else branch and turns the wheel
        // clockwise.
        if (cursor.x < centre->x) {
          world.Log().Info("Counter Clockwise");
          RotateWheel(false);
        } else {
          world.Log().Info("Clockwise");
          RotateWheel(true);
        }
      }
    }
  }

  elapsed += world.Clock().DeltaTime();
  if (elapsed >= HOVERINTERVAL) {
    // Carrying the remainder keeps the tests on pace. From 0, one slow frame of 0.5 s runs a
    // single test and leaves about 0.1 s.
    elapsed = std::fmod(elapsed, HOVERINTERVAL);
    HoverTest();
  }

  // A release counts wherever the cursor is, because letting go of a piece is what may have
  // completed the puzzle.
  if (input.GetMouseButtonUp(0) || ControllerInputModule::GetSelectButtonUp()) StartCoroutine(CheckIfSolved());

  if (mouseOver) ShowQuadrantCursor();
}

void WheelPuzzleControl::HoverTest() {
  World& world = GetWorld();
  GameObject* hit = WheelPointer::FirstHit(world, world.Get<Framework>().Cursor().CursorPosition());
  if (!hit) return;
  if (hit->GetComponent<WheelPuzzlePiece>()) {
    // The quarter flags stay as they are here. If the cursor's quarter is already flagged,
    // ShowQuadrantCursor returns early and the piece icon stays up.
    WheelPointer::SetPointerIconFrom(world, PIECECURSORICON, PIECECURSORSIZE);
  } else if (hit == &GetGameObject()) {
    // Forgetting the quarter makes the next pass show its cursor again, so a cursor changed
    // behind the wheel's back is put right within a hover interval.
    ClearQuadrants();
    mouseOver = true;
  } else {
    WheelPointer::SetPointerIcon(world, normalCursorTexture, NORMALCURSORSIZE);
  }
}

void WheelPuzzleControl::ShowQuadrantCursor() {
  const auto centre = CentreOnScreen();
  if (!centre) return;
  World& world = GetWorld();
  const Vector2 cursor = world.Get<Framework>().Cursor().CursorPosition();
  const bool onLeft = cursor.x < centre->x;
  const bool onTop = cursor.y > centre->y;
  // The reference picks the flag of the quarter under the cursor. With the centre at (400, 400), a
  // cursor at (300, 500) is left and top, so topLeft is chosen and downLeft comes out true. The
  // flag must be set after ClearQuadrants, which resets it along with the others.
  bool& flag = onTop ? (onLeft ? topLeft : topRight) : (onLeft ? bottomLeft : bottomRight);
  if (flag) return;
  ClearQuadrants();
  flag = true;
  const bool downLeft = onLeft == onTop;  // top-left and bottom-right
  WheelPointer::SetPointerIconFrom(world, downLeft ? DOWNLEFTCURSORICON : DOWNRIGHTCURSORICON, QUADRANTCURSORSIZE);
}

void WheelPuzzleControl::ClearQuadrants() { topRight = topLeft = bottomRight = bottomLeft = false; }

void WheelPuzzleControl::LeaveWheel() {
  mouseOver = false;
  ClearQuadrants();
  if (cursorTaken_) WheelPointer::SetPointerIcon(GetWorld(), normalCursorTexture, NORMALCURSORSIZE);
}

std::optional<Vector3> WheelPuzzleControl::CentreOnScreen() const {
  const Transform& wheel = cTransform ? *cTransform : GetTransform();
  return WheelPointer::ScreenPoint(GetWorld(), wheel.Position());
}

// A press during a turn is dropped, not queued. The index moves on at once, so a piece dropped
// mid-turn is judged by the position the wheel is heading for. Past either end it reads 8 or -1
// until EndOfStep wraps it: 8 becomes 0, and -1 becomes (-1 + 8) % 8 = 7.
void WheelPuzzleControl::RotateWheel(bool clockwise) {
  if (isRotating) return;
  if (Sound* sound = slideMovementSound.Get()) sound->Play();
  isRotating = true;
  Transform& wheel = cTransform ? *cTransform : GetTransform();
  // The component may go while its object stays; the callback must not outlive it.
  Ref<WheelPuzzleControl> self(this);
  Tweens::DORotateBy(wheel, {0, 0, clockwise ? -STEPDEGREES : STEPDEGREES}, rotationSteptime)
      .SetEase(Ease::InOutQuad)
      .OnComplete([self] {
        if (WheelPuzzleControl* control = self.Get()) control->EndOfStep();
      });
  currentIndex += clockwise ? 1 : -1;
}

void WheelPuzzleControl::EndOfStep() {
  World& world = GetWorld();
  world.Log().Info("moveEnded");
  isRotating = false;
  // A step leaves the index one past either end; an index the scene set out of range comes
  // back into 0..7 the same way.
  currentIndex = ((currentIndex % POSITIONS) + POSITIONS) % POSITIONS;
  world.Log().Info("currentIndex: " + std::to_string(currentIndex));
}

// Each release starts its own routine. The delay gives pieces time to lock, since a drop may
// happen one Update after the release. An empty WheelPieces counts as solved, and nothing here
// records a win, so a later release can run the list again.
Routine WheelPuzzleControl::CheckIfSolved() {
  co_await WaitForSeconds{SOLVEDCHECKDELAY};
  World& world = GetWorld();
  bool allSolved = true;
  for (const Ref<WheelPuzzlePiece>& piece : WheelPieces) {
    // A piece that is gone can never lock, so the wheel cannot be solved without it.
    if (!piece || !piece->solved) {
      allSolved = false;
      break;
    }
  }
  if (allSolved) {
    if (Sound* sound = SolvedPuzzleSound.Get()) sound->Play();
    world.Log().Info("SigilWheel Solved");
    if (ActionList* list = puzzleSolvedAction.Get()) list->Interact();
  } else {
    world.Log().Info("SigilWheel NOT yet Solved");
  }
}

}  // namespace quillow
