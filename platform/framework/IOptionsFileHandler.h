#pragma once
// Where options texts are kept. The framework has its own (OptionsFileHandler); a game may install
// another with SaveSystem::SetOptionsFileHandler. The operations are in slot order.
#include <string>

namespace quillow {

class IOptionsFileHandler {
 public:
  virtual ~IOptionsFileHandler() = default;
  // 0: stores a profile's options text.
  virtual void SaveOptions(int profileID, const std::string& dataString, bool showLog) = 0;
  // 1: a profile's options text, "" when none is stored.
  virtual std::string LoadOptions(int profileID, bool showLog) = 0;
  // 2: forgets a profile's options.
  virtual void DeleteOptions(int profileID) = 0;
  // 3 and 4: the profile in use.
  virtual int GetActiveProfile() = 0;
  virtual void SetActiveProfile(int profileID) = 0;
  // 5: whether options are stored for the profile.
  virtual bool DoesProfileExist(int profileID) = 0;
};

}  // namespace quillow
