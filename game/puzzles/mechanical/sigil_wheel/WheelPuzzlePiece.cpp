/*
 * Runs one draggable sigil piece as a small state machine driven each frame from Update. Mouse and
 * gamepad share TryPickUp and Follow, and both end in Drop, which the gamepad reaches by setting
 * `overwriteMouseUp` for the next frame's mouse pass. Drop either locks the piece for good through
 * `solved` or starts a glide, during which `moving` blocks a new pick-up. The wheel supplies the
 * current index, the interactable and debug switches and the action list run on a lock.
 */
#include "game/puzzles/mechanical/sigil_wheel/WheelPuzzlePiece.h"

#include <fmt/format.h>

#include <limits>

#include "game/input/ControllerInputModule.h"
#include "game/puzzles/mechanical/sigil_wheel/WheelPointer.h"
#include "game/puzzles/mechanical/sigil_wheel/WheelPuzzleControl.h"
#include "platform/core/World.h"
#include "platform/framework/ActionList.h"
#include "platform/framework/Framework.h"
#include "platform/input/InputManager.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Tweens.h"

namespace quillow {
namespace {

constexpr Color HIDDEN{1, 1, 1, 0};
constexpr Color SHOWN{1, 1, 1, 1};
constexpr Color CORRECT{0, 1, 0, 1};

// Positions are written the way the engine prints vectors, numbers the shortest way that reads
// back the same.
std::string VectorText(const Vector3& v) { return fmt::format("({:.2f}, {:.2f}, {:.2f})", v.x, v.y, v.z); }
std::string NumberText(float value) { return fmt::format("{}", value); }

// Left squared to match LOCKDISTANCESQR: offsets of 0.1 in x and 0.05 in z give 0.0125, under
// 0.018, so they count as close. The limit is about 0.134 units of real distance.
float SquaredDistance(const Vector3& a, const Vector3& b) {
  const Vector3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z;
}

// Hiding works through alpha alone, so the object stays active. A missing object or renderer is
// skipped silently.
void Tint(const Ref<GameObject>& object, const Color& colour) {
  if (GameObject* o = object.Get())
    if (SpriteRenderer* renderer = o->GetComponent<SpriteRenderer>()) renderer->SetColor(colour);
}

Vector2 MousePoint(World& world) {
  const Vector3 mouse = world.Get<InputManager>().MousePosition();
  return {mouse.x, mouse.y};
}

Vector2 CursorPoint(World& world) { return world.Get<Framework>().Cursor().CursorPosition(); }

}  // namespace

void WheelPuzzlePiece::Start() {
  normalCursorTexture = WheelPointer::PointerTexture(GetWorld());
  cursorTaken_ = true;
}

void WheelPuzzlePiece::Update() {
  WheelPuzzleControl* wheel = wheelController.Get();
  // A drag is left pending while the wheel takes no input. If the button goes up meanwhile,
  // MouseSteps notices once input returns and drops the piece a frame later.
  if (!wheel || !wheel->interactable) return;
  if (solved) {
    // Repeated each frame because DebugTint still runs in the pass that locks the piece and can
    // make this picture visible again.
    Tint(pieceRotating, HIDDEN);
    return;
  }
  MouseSteps(*wheel);
  GamepadSteps();
}

void WheelPuzzlePiece::MouseSteps(WheelPuzzleControl& wheel) {
  World& world = GetWorld();
  InputManager& input = world.Get<InputManager>();

  if (input.GetMouseButtonDown(0) && !moving && TryPickUp(MousePoint(world))) dragging = true;

  // Must come before Follow: Drop clears `dragging`, so the pointer cannot shift the piece once
  // its glide has begun. The flag alone is enough here, since a gamepad carry never sets
  // `dragging`.
  if ((input.GetMouseButtonUp(0) && dragging) || overwriteMouseUp) Drop(wheel);

  if (dragging) Follow(MousePoint(world));

  // The button is up but the drag never saw it go: drop in the next pass.
  if (!input.GetMouseButton(0) && dragging) {
    world.Log().Info("MouseUpAndDragging");
    overwriteMouseUp = true;
  }

  DebugTint(wheel);
}

void WheelPuzzlePiece::GamepadSteps() {
  World& world = GetWorld();
  const bool selectDown = ControllerInputModule::GetSelectButtonDown();

  // `gamePadReleased` is still true when the dropping press arrives, which keeps that press from
  // picking the piece up again.
  if (selectDown && !moving && !gamePadReleased && TryPickUp(CursorPoint(world))) gamePadDragging = true;

  if (gamePadDragging) Follow(CursorPoint(world));

  if (ControllerInputModule::GetSelectButtonUp() && gamePadDragging) gamePadReleased = true;

  // Only a press after the release drops the piece, so the press that picked it up cannot.
  if ((selectDown || world.Get<InputManager>().GetMouseButtonDown(0)) && gamePadDragging && gamePadReleased) {
    world.Log().Info("GamepadUpAndDragging");
    gamePadReleased = false;
    gamePadDragging = false;
    overwriteMouseUp = true;
  }
}

bool WheelPuzzlePiece::TryPickUp(Vector2 screenPoint) {
  World& world = GetWorld();
  // Another collider in front of the piece blocks the pick-up.
  if (WheelPointer::FirstHit(world, screenPoint) != &GetGameObject()) return false;
  const auto pointer = WheelPointer::WorldPoint(world, screenPoint);
  if (!pointer) return false;
  const Vector3 position = GetTransform().Position();
  // Keeps the grabbed spot under the pointer. With the piece at x 2.0 and the pointer at 1.7 the
  // offset is 0.3, so a pointer at 2.5 puts the piece at 2.8.
  offset = {position.x - pointer->x, 0, position.z - pointer->z};
  // Callers refuse a pick-up while `moving`, so this is a resting place and not a point halfway
  // through a glide.
  originalPos = position;
  world.Log().Info("mouse point: " + VectorText(*pointer));
  return true;
}

void WheelPuzzlePiece::Follow(Vector2 screenPoint) {
  const auto pointer = WheelPointer::WorldPoint(GetWorld(), screenPoint);
  if (!pointer) return;
  Transform& transform = GetTransform();
  transform.SetPosition({pointer->x + offset.x, transform.Position().y, pointer->z + offset.z});
}

void WheelPuzzlePiece::Drop(WheelPuzzleControl& wheel) {
  dragging = false;
  overwriteMouseUp = false;
  // Infinity fails the lock test, so a piece lacking either picture glides back.
  float distance = std::numeric_limits<float>::infinity();
  if (pieceRotating && pieceSolved)
    distance = SquaredDistance(pieceRotating->GetTransform().Position(), pieceSolved->GetTransform().Position());
  GetWorld().Log().Info("distance: " + NumberText(distance));
  if (distance < LOCKDISTANCESQR && AtCorrectIndex(wheel)) Lock(wheel);
  else GlideBack();
}

void WheelPuzzlePiece::Lock(WheelPuzzleControl& wheel) {
  Tint(pieceRotating, HIDDEN);
  Tint(pieceSolved, SHOWN);
  // Set before the list runs, so anything it triggers already finds the piece solved.
  solved = true;
  if (ActionList* list = wheel.pieceSolvedAction.Get()) list->Interact();
}

void WheelPuzzlePiece::ShowLocked() {
  Tint(pieceRotating, HIDDEN);
  Tint(pieceSolved, SHOWN);
  solved = true;
}

void WheelPuzzlePiece::GlideBack() {
  World& world = GetWorld();
  glide_ = Tweens::NewSequence(world).Append(Tweens::DOMove(*this, originalPos, GLIDESECONDS).SetEase(Ease::InOutQuad));
  const float fromStart = SquaredDistance(GetTransform().Position(), originalPos);
  world.Log().Info("distanceTempToOrigin: " + NumberText(fromStart));
  // Barely moved: the move alone would hardly show, so the piece shakes as it settles.
  if (fromStart < LOCKDISTANCESQR)
    glide_.Join(
        Tweens::DOShakePosition(*this, SHAKESECONDS, SHAKESTRENGTH, SHAKEVIBRATO, SHAKERANDOMNESS, false, true));
  moving = true;
  StartCoroutine(FinishedMove());
}

Routine WheelPuzzlePiece::FinishedMove() {
  // Matches the glide's length and outlasts the 0.2 second shake that may run beside it.
  co_await WaitForSeconds{GLIDESECONDS};
  moving = false;
  GetWorld().Log().Info("FinishedMove");
}

// `undebuged` makes the return to the normal tint happen once after debugging is switched off, not
// every frame.
void WheelPuzzlePiece::DebugTint(const WheelPuzzleControl& wheel) {
  if (wheel.DEBUG) {
    undebuged = false;
    if (AtCorrectIndex(wheel)) {
      GetWorld().Log().Info("object: " + GetGameObject().Name() + " Is Correct");
      Tint(pieceRotating, CORRECT);
    } else {
      Tint(pieceRotating, SHOWN);
    }
  } else if (!undebuged) {
    Tint(pieceRotating, SHOWN);
    undebuged = true;
  }
}

bool WheelPuzzlePiece::AtCorrectIndex(const WheelPuzzleControl& wheel) const {
  // A piece without a correct index has nowhere to lock.
  return !correctPositions.empty() && wheel.currentIndex == correctPositions.front();
}

void WheelPuzzlePiece::OnMouseEnter() {
  if (!deactivated)
    WheelPointer::SetPointerIconFrom(GetWorld(), WheelPuzzleControl::PIECECURSORICON,
                                     WheelPuzzleControl::PIECECURSORSIZE);
}

void WheelPuzzlePiece::OnMouseExit() {
  if (!deactivated && cursorTaken_)
    WheelPointer::SetPointerIcon(GetWorld(), normalCursorTexture, WheelPuzzleControl::NORMALCURSORSIZE);
}

void WheelPuzzlePiece::OnDisable() {
  RestoreCursor();
  // Switching off has ended FinishedMove, the only thing that lets go of `moving`; left set, it
  // would keep the piece from ever being picked up again. The glide ends here, at home.
  if (moving) {
    glide_.Kill(true);
    moving = false;
  }
}

void WheelPuzzlePiece::RestoreCursor() {
  if (cursorTaken_) WheelPointer::SetPointerIcon(GetWorld(), normalCursorTexture, WheelPuzzleControl::NORMALCURSORSIZE);
}

}  // namespace quillow
