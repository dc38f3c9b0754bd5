/*
 * Turns the controller interface into lookups in a ControllerNames table, so a platform controller
 * can be little more than its table and a check interval. Queries go through Down, Held, Up or
 * Axis, which accept a null name. InitGamePad does the first detection; after that CheckCall has
 * to run each frame for GamePadFound to look again after a failure. CheckDevice is virtual, so a
 * platform can change how the list is read without replacing the rest.
 */
#pragma once
// Shared behaviour of the controllers that read the engine's named buttons and axes: each button
// operation asks the engine for the name in the class's table, and a gamepad is detected from the
// engine's joystick list, again at most every timeBetweenChecks seconds until one is found.
#include <string>
#include <vector>

#include "game/input/ControllerNames.h"
#include "game/input/IGameControllerInterface.h"

namespace quillow {

class InputManager;

class NamedButtonController : public IGameControllerInterface {
 public:
  // Keeps a reference to the table, not a copy, so the table must outlive the controller; the name
  // tables here are function-local statics.
  NamedButtonController(const ControllerNames& names, float timeBetweenChecks);

  void InitGamePad() override;
  bool GamePadFound() override;
  void ClearInputState() override {}
  bool GetSelectButtonDown() override { return Down(names_.selectButtonString); }
  bool GetSelectButton() override { return Held(names_.selectButtonString); }
  bool GetSelectButtonUp() override { return Up(names_.selectButtonString); }
  bool GetInspectButtonDown() override { return Down(names_.inspectButtonString); }
  bool GetInspectButton() override { return Held(names_.inspectButtonString); }
  bool GetInspectButtonUp() override { return Up(names_.inspectButtonString); }
  bool GetInventoryButton() override { return Held(names_.inventoryButtonString); }
  bool GetMenuButton() override { return Held(names_.menuButtonString); }
  bool GetInventoryButtonDown() override { return Down(names_.inventoryButtonString); }
  bool GetMenuButtonDown() override { return Down(names_.menuButtonString); }
  // A press query: a map button held for ten frames answers true on the first one. Commentary,
  // quick inventory, quick exit and the unassigned button work the same way.
  bool GetMapButton() override { return Down(names_.mapButtonString); }
  bool GetHintButton() override { return Held(names_.hintButtonString); }
  bool GetHintButtonDown() override { return Down(names_.hintButtonString); }
  bool GetHintButtonUp() override { return Up(names_.hintButtonString); }
  bool GetCommentaryButton() override { return Down(names_.commentaryButtonString); }
  bool GetAllUnassignedButtons() override { return Down(names_.hintButton2String); }
  bool GetCycleHotspotsButton() override { return false; }
  bool GetInventoryQuickNext() override { return Down(names_.quickInventoryNextString); }
  bool GetInventoryQuickPrevious() override { return Down(names_.quickInventoryPreviousString); }
  bool GetInventoryQuickHide() override { return Down(names_.quickInventoryHideString); }
  bool GetQuickExit() override { return Down(names_.quickExitString); }
  bool GetBackButtonDown() override { return false; }
  float GetLookStickVertical() override { return Axis(names_.lookStickV); }
  float GetLookStickHorizontal() override { return Axis(names_.lookStickH); }
  float GetWalkStickHorizontal() override { return Axis(names_.walkStickH); }
  float GetWalkStickVertical() override { return Axis(names_.walkStickV); }
  // Rumble requests are accepted and dropped, so callers need not test for support.
  void RumbleLowHigh(float, float) override {}
  void RumbleFile(const std::string&, bool) override {}
  void RumbleLowHighWithRandomFluctuations(float, float) override {}
  void RumbleLowHighWithRandomFluctuationsForSide(float, float, bool) override {}
  void StopRumble() override {}
  void CheckCall() override;

  // The detection itself: reads the engine's joystick list.
  virtual void CheckDevice();

  const ControllerNames& Names() const { return names_; }
  // The list as of the last CheckDevice, not a live view; entries may be empty.
  const std::vector<std::string>& joystickNames() const { return joystickNames_; }
  bool joystickFound() const { return joystickFound_; }
  float lastCheckTime() const { return lastCheckTime_; }

 protected:
  static InputManager& Input();
  static float UnscaledDeltaTime();
  static bool Down(const char* name);
  static bool Held(const char* name);
  static bool Up(const char* name);
  static float Axis(const char* name);
  static bool AnyNonEmpty(const std::vector<std::string>& names);

  const ControllerNames& names_;
  const float timeBetweenChecks_;
  std::vector<std::string> joystickNames_;
  bool joystickFound_ = false;
  // Counts down to the next allowed read rather than recording a time. Starting at 0 lets the
  // first GamePadFound read the list even if InitGamePad was not called.
  float lastCheckTime_ = 0;
};

}  // namespace quillow
