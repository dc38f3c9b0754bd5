#pragma once
#include <array>

namespace quillow {

// Keeps the handles of the vibration devices (left and right motor units). The console library
// fills them; this build has none to update.
class BasicVibratingController {
 public:
  static constexpr int VIBRATION_DEVICE_COUNT_MAX = 2;
  void UpdateVibrationDeviceHandles() {}
  const std::array<int, VIBRATION_DEVICE_COUNT_MAX>& VibrationDeviceHandles() const { return handles_; }

 private:
  std::array<int, VIBRATION_DEVICE_COUNT_MAX> handles_{};
};

}  // namespace quillow
