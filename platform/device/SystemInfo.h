#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/device/DeviceConfig.h"
#include "platform/device/DeviceFacts.h"

namespace quillow {

enum class InternetReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

// Facts about the build and the device: platform, debug flag, language, culture, network.
class SystemInfo {
 public:
  explicit SystemInfo(const DeviceConfig& config);
  TargetPlatform Platform() const { return platform_; }
  bool IsDebugBuild() const { return debugBuild_; }
  SystemLanguage Language() const { return language_; }
  // The current culture's name, such as "en-US" or "de-DE".
  const std::string& CultureName() const { return cultureName_; }
  void SetCultureName(std::string name) { cultureName_ = std::move(name); }
  // The device's preferred languages as culture names, first choice first.
  const std::vector<std::string>& SystemLanguages() const { return systemLanguages_; }
  // A device whose language is switched: its language, culture and language list follow.
  void SetSystemLanguage(SystemLanguage language);
  InternetReachability Reachability() const { return reachability_; }
  void SetInternetReachable(bool reachable);
  bool SupportsTouch() const { return supportsTouch_; }
  // Model, operating system, processor, graphics device, memory and user name: read from the
  // machine on first use and kept for the run. Tests may set their own.
  const DeviceFacts& Facts();
  void SetFacts(DeviceFacts facts) { facts_ = std::move(facts); }

 private:
  TargetPlatform platform_;
  bool debugBuild_;
  SystemLanguage language_;
  std::string cultureName_;
  std::vector<std::string> systemLanguages_;
  InternetReachability reachability_;
  bool supportsTouch_;
  std::optional<DeviceFacts> facts_;
};

}  // namespace quillow
