/*
 * Gives the whole controller interface a neutral body, so a derived class overrides just the
 * operations it can serve. SwitchControllerNintendoPlugin replaces GamePadFound and the rumble
 * calls and leaves the buttons and sticks as they are; PackageGamepadController replaces none of
 * them. No state is kept, so calls can come in any order.
 */
#pragma once
// A controller that reads nothing: every button answers false, every stick 0, and upkeep and
// rumble do nothing. Platforms whose gamepads are read by their own library start from here.
#include <string>

#include "game/input/IGameControllerInterface.h"

namespace quillow {

class SilentController : public IGameControllerInterface {
 public:
  void InitGamePad() override {}
  // A class that can detect a pad overrides this; the Switch controller answers from
  // connectedControllers.
  bool GamePadFound() override { return false; }
  void ClearInputState() override {}
  bool GetSelectButtonDown() override { return false; }
  bool GetSelectButton() override { return false; }
  bool GetSelectButtonUp() override { return false; }
  bool GetInspectButtonDown() override { return false; }
  bool GetInspectButton() override { return false; }
  bool GetInspectButtonUp() override { return false; }
  bool GetInventoryButton() override { return false; }
  bool GetMenuButton() override { return false; }
  bool GetInventoryButtonDown() override { return false; }
  bool GetMenuButtonDown() override { return false; }
  bool GetMapButton() override { return false; }
  bool GetHintButton() override { return false; }
  bool GetHintButtonDown() override { return false; }
  bool GetHintButtonUp() override { return false; }
  bool GetCommentaryButton() override { return false; }
  bool GetAllUnassignedButtons() override { return false; }
  bool GetCycleHotspotsButton() override { return false; }
  bool GetInventoryQuickNext() override { return false; }
  bool GetInventoryQuickPrevious() override { return false; }
  bool GetInventoryQuickHide() override { return false; }
  bool GetQuickExit() override { return false; }
  bool GetBackButtonDown() override { return false; }
  // 0 is the stick at rest in the -1..1 range, so callers see no movement.
  float GetLookStickVertical() override { return 0; }
  float GetLookStickHorizontal() override { return 0; }
  float GetWalkStickHorizontal() override { return 0; }
  float GetWalkStickVertical() override { return 0; }
  // Rumble is dropped without a sign to the caller, so a derived class that can vibrate has to
  // override the start calls and StopRumble together.
  void RumbleLowHigh(float, float) override {}
  void RumbleFile(const std::string&, bool) override {}
  void RumbleLowHighWithRandomFluctuations(float, float) override {}
  void RumbleLowHighWithRandomFluctuationsForSide(float, float, bool) override {}
  void StopRumble() override {}
  void CheckCall() override {}
};

}  // namespace quillow
