/*
 * Copies the host's DeviceConfig into the answers the game asks for, and reads the machine's facts
 * only when they are wanted.
 */
#include "platform/device/SystemInfo.h"

namespace quillow {

SystemInfo::SystemInfo(const DeviceConfig& config)
    : platform_(config.platform),
      debugBuild_(config.debugBuild),
      language_(config.systemLanguage),
      cultureName_(config.cultureName.empty() ? "en-US" : config.cultureName),
      systemLanguages_(config.systemLanguages),
      reachability_(config.internetReachable ? InternetReachability::ReachableViaLocalAreaNetwork
                                             : InternetReachability::NotReachable),
      supportsTouch_(config.supportsTouch) {}

void SystemInfo::SetSystemLanguage(SystemLanguage language) {
  // Replaces a culture set through SetCultureName too, so a culture that differs from the
  // language's own must be set afterwards.
  language_ = language;
  cultureName_ = CultureNameFor(language);
  systemLanguages_ = SystemLanguageListFor(language);
}

void SystemInfo::SetInternetReachable(bool reachable) {
  reachability_ = reachable ? InternetReachability::ReachableViaLocalAreaNetwork : InternetReachability::NotReachable;
}

const DeviceFacts& SystemInfo::Facts() {
  // Facts given through SetFacts fill the optional, so the machine is then not read.
  if (!facts_) facts_ = DeviceFacts::ReadFromMachine();
  return *facts_;
}

}  // namespace quillow
