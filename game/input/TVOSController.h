#pragma once
// The Apple TV controller: serves a gamepad and the Siri remote at once. While the last input came
// from the remote, the remote's own axes move the cursor, a shake stands for one hint press, a
// sideways tilt walks the player, and the buttons the remote lacks answer false.
#include <string>
#include <vector>

#include "game/input/NamedButtonController.h"
#include "platform/core/MathUtil.h"

namespace quillow {

class TVOSController : public NamedButtonController {
 public:
  static constexpr float timeBetweenChecks = 2.0f;
  static constexpr float walkDelayTime = 0.3f;
  static constexpr float deactivateShakeTime = 2.0f;
  static constexpr float walkingAngle = 0.8f;
  static constexpr const char* lookStickHRemote = "Horizontal";
  static constexpr const char* lookStickVRemote = "Vertical";
  static const ControllerNames& NameTable();

  TVOSController() : NamedButtonController(NameTable(), timeBetweenChecks) {}

  // A shake seen and not yet taken by a hint query (one per run).
  static bool& shake();

  void InitGamePad() override;
  bool GamePadFound() override;
  void CheckDevice() override { CheckDevice(false); }
  void CheckDevice(bool foundBefore);
  void CheckCall() override;

  bool GetSelectButtonDown() override;
  bool GetSelectButtonUp() override;
  bool GetSelectButton() override;
  bool GetInventoryButtonDown() override;
  bool GetInventoryButton() override;
  bool GetMenuButtonDown() override;
  bool GetMenuButton() override;
  bool GetInspectButtonDown() override { return Inspect(Down(names_.inspectButtonString)); }
  bool GetInspectButtonUp() override { return Inspect(Up(names_.inspectButtonString)); }
  bool GetInspectButton() override { return Inspect(Held(names_.inspectButtonString)); }
  bool GetHintButtonDown() override { return Hint(Down(names_.hintButtonString)); }
  bool GetHintButtonUp() override { return Hint(Up(names_.hintButtonString)); }
  bool GetHintButton() override { return Hint(Held(names_.hintButtonString)); }
  bool GetMapButton() override { return !remoteActive && Down(names_.mapButtonString); }
  bool GetCommentaryButton() override { return !remoteActive && Down(names_.commentaryButtonString); }
  bool GetInventoryQuickNext() override { return !remoteActive && Down(names_.quickInventoryNextString); }
  bool GetInventoryQuickHide() override { return !remoteActive && Down(names_.quickInventoryHideString); }
  bool GetQuickExit() override { return !remoteActive && Down(names_.quickExitString); }
  bool GetInventoryQuickPrevious() override { return false; }
  bool GetAllUnassignedButtons() override { return false; }
  float GetLookStickVertical() override { return LookStick(names_.lookStickV, lookStickVRemote); }
  float GetLookStickHorizontal() override { return LookStick(names_.lookStickH, lookStickHRemote); }
  float GetWalkStickHorizontal() override;
  float GetWalkStickVertical() override;

  // State, readable for the platform layer and tests.
  int previousControllerCount = 0;
  std::vector<int> remoteNo;
  bool remoteActive = false;
  float accelerometerUpdateInterval = 1.0f / 30.0f;
  float lowPassKernelWidthInSeconds = 2.0f;
  float lowPassFilterFactor = 0;
  float shakeDetectionThreshold = 2.0f;
  Vector3 lowPassValue{0, 0, 0};
  Vector3 acceleration{0, 0, 0};
  Vector3 deltaAcceleration{0, 0, 0};
  float stillDeactivatedTime = 0;
  int dirChanges = -1;
  float prevX = 0;
  float walkDelay = 0;

 private:
  // Looks at the five joysticks' key for this button; the highest one that fires decides
  // whether the remote is the active device.
  void WatchJoystickKeys(int button, bool (*query)(const std::string&));
  bool Inspect(bool fired);
  bool Hint(bool fired);
  float LookStick(const char* stickName, const char* remoteAxis);
};

}  // namespace quillow
