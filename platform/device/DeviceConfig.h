#pragma once
// What the host knows about the device a run plays on. Hosts fill it from the command line or
// the window; tests set what they need.
#include <string>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/device/SystemLanguage.h"
#include "platform/device/TargetPlatform.h"

namespace quillow {

// The largest screen side, in pixels, any part of the program takes (the command line, a
// recording, a host): one limit, so nothing another part refuses can come in through a side door.
constexpr int MAX_SCREEN_SIDE = 8192;

struct DeviceConfig {
  int screenWidth = 1920;
  int screenHeight = 1080;
  float dpi = 160;
  // Empty (zero size) means the whole screen is safe.
  Rect safeArea{};
  SystemLanguage systemLanguage = SystemLanguage::English;
  std::string cultureName = "en-US";
  // The device's preferred languages as culture names, first choice first.
  std::vector<std::string> systemLanguages{"en-US"};
  TargetPlatform platform = TargetPlatform::Android;
  bool debugBuild = false;
  bool internetReachable = true;
  bool supportsTouch = true;
  bool isTelevision = false;
  // Empty: --data-dir, QUILLOW_DATA_DIR, $XDG_DATA_HOME/quillow, ~/.local/share/quillow.
  std::string persistentDataPath;
  // Empty: QUILLOW_RAW_DATA_DIR, else "raw" inside the persistent data folder.
  std::string rawDataPath;
};

}  // namespace quillow
