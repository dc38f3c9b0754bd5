#pragma once
// The framework's own options handler: one text file per profile in the "options" sub-folder of
// the persistent data folder (never directly in it: the game takes the newest file there for the
// last save), each written whole or not at all.
#include <filesystem>
#include <string>

#include "platform/framework/IOptionsFileHandler.h"

namespace quillow {

class Framework;

class OptionsFileHandler : public IOptionsFileHandler {
 public:
  explicit OptionsFileHandler(Framework& framework) : framework_(framework) {}

  void SaveOptions(int profileID, const std::string& dataString, bool showLog) override;
  std::string LoadOptions(int profileID, bool showLog) override;
  void DeleteOptions(int profileID) override;
  int GetActiveProfile() override { return activeProfile_; }
  void SetActiveProfile(int profileID) override { activeProfile_ = profileID < 0 ? 0 : profileID; }
  bool DoesProfileExist(int profileID) override;

  // The file that holds a profile's options.
  std::filesystem::path OptionsPath(int profileID) const;

 private:
  Framework& framework_;
  int activeProfile_ = 0;
};

}  // namespace quillow
