#pragma once
// The game's options handler for the framework: one stored text per profile, named
// "Tavo_" + save-file name (blanks as "_", "Profile" when empty) + "_" + profile ID, kept through
// the same storage back-end as the save files. The active profile is always 0.
//
// Errors of the back-end are logged (engine log, warning) and answered as nothing stored.
#include <functional>
#include <string>

#include "platform/framework/IOptionsFileHandler.h"

namespace quillow {

class Framework;

class OptionsFileHandlerMediator : public IOptionsFileHandler {
 public:
  explicit OptionsFileHandlerMediator(Framework& framework) : framework_(framework) {}

  void SaveOptions(int profileID, const std::string& dataString, bool showLog) override;
  std::string LoadOptions(int profileID, bool showLog) override;
  void DeleteOptions(int profileID) override;
  int GetActiveProfile() override { return 0; }
  void SetActiveProfile(int /*profileID*/) override {}
  bool DoesProfileExist(int profileID) override;

  std::string GetPrefKeyName(int profileID);
  std::string GetSaveDirectory(const std::string& separateProjectName);

  // The options text stored last.
  std::string previousSaveData;
  int previousSaveDataLength = -1;
  int previousProfileID = -1;

 private:
  // A back-end call; an error is logged with what was being done and answered with false.
  bool Guarded(const std::string& what, const std::function<void()>& call);

  Framework& framework_;
};

}  // namespace quillow
