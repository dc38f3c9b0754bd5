/*
 * Records rumble requests as amplitudes and flags in public fields; no vibration is sent from
 * here. The amplitude calls store their values and raise doRumble, while StopRumble, or an
 * amplitude call with nothing positive, zeroes both sides and raises stopRumble.
 */
#include "game/input/SwitchControllerNintendoPlugin.h"

namespace quillow {

void SwitchControllerNintendoPlugin::ClearAmplitudes() {
  lowVibrationAmplitudeRight = highVibrationAmplitudeRight = 0;
  lowVibrationAmplitudeLeft = highVibrationAmplitudeLeft = 0;
}

// One positive amplitude is enough to start: (0, 0.4) stores low 0 and high 0.4 on both sides.
void SwitchControllerNintendoPlugin::RumbleLowHigh(float lowAmp, float highAmp) {
  doLoop = false;
  if (lowAmp > 0 || highAmp > 0) {
    lowVibrationAmplitudeRight = lowVibrationAmplitudeLeft = lowAmp;
    highVibrationAmplitudeRight = highVibrationAmplitudeLeft = highAmp;
    doRumble = true;
  } else {
    ClearAmplitudes();
    stopRumble = true;
  }
}

void SwitchControllerNintendoPlugin::RumbleLowHighWithRandomFluctuations(float approxLowAmp, float approxHighAmp) {
  randomFluctuations = true;
  RumbleLowHigh(approxLowAmp, approxHighAmp);
}

void SwitchControllerNintendoPlugin::RumbleLowHighWithRandomFluctuationsForSide(float approxLowAmp, float approxHighAmp,
                                                                                bool rightSide) {
  doLoop = false;
  randomFluctuations = true;
  if (approxLowAmp > 0 || approxHighAmp > 0) {
    doRumble = true;
    // Just the named side is written: (0.3, 0.6, true) sets the right pair and the left keeps its
    // earlier values.
    if (rightSide) {
      lowVibrationAmplitudeRight = approxLowAmp;
      highVibrationAmplitudeRight = approxHighAmp;
    } else {
      lowVibrationAmplitudeLeft = approxLowAmp;
      highVibrationAmplitudeLeft = approxHighAmp;
    }
  } else {
    ClearAmplitudes();
    stopRumble = true;
  }
}

void SwitchControllerNintendoPlugin::RumbleFile(const std::string& fileName, bool /*loop*/) {
  // An empty name leaves the pending request as it was.
  if (fileName.empty()) return;
  doLoop = false;
  doLoadedRumble = true;
  currentSampleLoadedFile = 0;
}

void SwitchControllerNintendoPlugin::StopRumble() {
  ClearAmplitudes();
  stopRumble = true;
}

}  // namespace quillow
