#pragma once
// The Nintendo Switch controller. Reading the Joy-Cons belongs to the console's gamepad library;
// here every button answers false and every stick 0, and rumble calls only record a request
// that the console's vibration sender carries out.
#include <string>

#include "game/input/SilentController.h"

namespace quillow {

class SwitchControllerNintendoPlugin : public SilentController {
 public:
  static constexpr int numberOfControllers = 2;
  static constexpr int vibrationDeviceCountMax = 2;
  static constexpr bool createEventsWithLookStick = false;
  static constexpr bool createEventsWithWalkStick = false;
  static constexpr bool createUIButtonEvents = true;

  bool GamePadFound() override { return connectedControllers > 0; }
  void RumbleLowHigh(float lowAmp, float highAmp) override;
  void RumbleFile(const std::string& fileName, bool loop) override;
  void RumbleLowHighWithRandomFluctuations(float approxLowAmp, float approxHighAmp) override;
  void RumbleLowHighWithRandomFluctuationsForSide(float approxLowAmp, float approxHighAmp, bool rightSide) override;
  void StopRumble() override;

  // Console lifecycle hooks; the console library handles them.
  void SwitchQuit() {}
  void SwitchPause() {}
  void Restart() {}
  void callControllerApplet() {}
  void CheckDevice() {}

  // The vibration request, read by the console's vibration sender.
  int connectedControllers = 0;
  float lowVibrationAmplitudeRight = 0;
  float highVibrationAmplitudeRight = 0;
  float lowVibrationAmplitudeLeft = 0;
  float highVibrationAmplitudeLeft = 0;
  bool doRumble = false;
  bool doLoop = false;
  bool stopRumble = false;
  bool randomFluctuations = false;
  bool doLoadedRumble = false;
  int currentSampleLoadedFile = 0;

 private:
  void ClearAmplitudes();
};

}  // namespace quillow
