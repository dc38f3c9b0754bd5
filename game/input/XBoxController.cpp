/*
 * Reads an Xbox gamepad through named axes and turns stick pushes into menu moves. The base class
 * receives the name table through the constructor, while the overrides here compare an axis with a
 * threshold. CheckCall subtracts one frame's time from two timers, so it expects to run once a
 * frame; it then looks for a device and sends moves to the selected object, spaced out by
 * blockTime_.
 */
#include "game/input/XBoxController.h"

#include <cmath>

#include "platform/core/World.h"
#include "platform/input/InputManager.h"
#include "platform/ui/EventSystem.h"

namespace quillow {

const ControllerNames& XBoxController::NameTable() {
  static const ControllerNames names{
      .walkStickH = "Horizontal",
      .walkStickV = "Vertical",
      .lookStickH = "LookStickHorizontalXBox",
      .lookStickV = "LookStickVerticalXBox",
      .selectButtonString = "PadSelect",
      .inspectButtonString = "PadInspectXBox",
      .inventoryButtonString = "PadInventoryXBox",
      .menuButtonString = "PadMenuXBox",
      .quickInventoryHideString = "PadQuickHideInventoryXBox",
      .quickInventoryNextString = "PadQuickNextInventoryXBox",
      .quickInventoryPreviousString = "PadQuickPreviousInventoryXBox",
      .quickExitString = "PadQuickExitXBox",
      .hintButtonString = "PadHintXBox",
      .hintButton2String = "PadHint2XBox",
      .mapButtonString = "PadMapXBox",
      .commentaryButtonString = "PadCommentXBox",
  };
  return names;
}

bool XBoxController::GetCommentaryButton() { return Axis("PadCommentXBox") > 0.2f; }
// Next and previous differ in sign as well as in name: next needs a reading above 0.2, previous
// one below -0.2, so an axis resting near 0 triggers neither.
bool XBoxController::GetInventoryQuickNext() { return Axis("PadQuickNextInventoryXBox") > 0.2f; }
bool XBoxController::GetInventoryQuickPrevious() { return Axis("PadQuickPreviousInventoryXBox") < -0.2f; }
bool XBoxController::GetInventoryQuickHide() { return Axis("PadQuickHideInventoryXBox") < -0.2f; }

EventSystem* XBoxController::FindEventSystem() {
  if (EventSystem* cached = theES_.Get()) return cached;
  EventSystem* current = EventSystem::Current(World::Current());
  theES_ = current;
  return current;
}

void XBoxController::CheckCall() {
  // Unscaled time keeps the timers running while the game's time scale is 0.
  const float dt = UnscaledDeltaTime();
  if (lastCheckTime_ > 0) lastCheckTime_ -= dt;
  if (blockTime_ > 0) {
    blockTime_ -= dt;
    // The frame that uses up the rest still returns here: with 0.3 s left and frames of 0.25 s,
    // two frames are skipped and the third acts.
    return;
  }
  if (!joystickFound_) {
    if (lastCheckTime_ > 0) return;
    CheckDevice();
    if (!joystickFound_) return;
  }
  EventSystem* es = FindEventSystem();
  if (!es) return;

  auto send = [&](MoveDirection direction) {
    if (GameObject* selected = es->CurrentSelectedGameObject()) es->SendMove(*selected, direction);
    blockTime_ = MOVE_REPEAT_SECONDS;
  };
  // The look stick wins; the walk stick is read only when the look stick is within 0.01 of its
  // centre.
  float h = GetLookStickHorizontal();
  if (std::fabs(h) < 0.01f) h = GetWalkStickHorizontal();
  if (h > 0.2f) send(MoveDirection::Right);
  else if (h < -0.2f) send(MoveDirection::Left);

  float v = GetLookStickVertical();
  if (std::fabs(v) < 0.01f) v = GetWalkStickVertical();
  if (v > 0.2f) send(MoveDirection::Up);
  else if (v < -0.2f) send(MoveDirection::Down);

  // The input module, whose upkeep runs this, sends the press's one submit itself: sending it
  // here as well clicked every button twice. The press still rests the stick navigation.
  if (GetSelectButtonDown()) blockTime_ = SUBMIT_REST_SECONDS;
}

}  // namespace quillow
