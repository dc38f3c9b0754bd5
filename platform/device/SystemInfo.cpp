#include "platform/device/SystemInfo.h"

namespace quillow {

SystemInfo::SystemInfo(const DeviceConfig& config)
    : platform_(config.platform),
      debugBuild_(config.debugBuild),
      language_(config.systemLanguage),
      cultureName_(config.cultureName.empty() ? "en-US" : config.cultureName),
      reachability_(config.internetReachable ? InternetReachability::ReachableViaLocalAreaNetwork
                                             : InternetReachability::NotReachable),
      supportsTouch_(config.supportsTouch) {}

void SystemInfo::SetInternetReachable(bool reachable) {
  reachability_ = reachable ? InternetReachability::ReachableViaLocalAreaNetwork : InternetReachability::NotReachable;
}

}  // namespace quillow
