#pragma once
// The options of the active profile. The record is absent until it is first needed (the framework
// loads it on its first frame, or earlier when the language is read or set); it is kept through
// the options handler installed in the save system.
#include <optional>

#include "platform/framework/OptionsData.h"

namespace quillow {

class Framework;

class OptionsSystem {
 public:
  explicit OptionsSystem(Framework& framework) : framework_(framework) {}

  // The active profile's record, or null while it has not been loaded.
  OptionsData* Data() { return data_ ? &*data_ : nullptr; }
  // Loads the record if it is absent: the stored one, or defaults when none is stored.
  OptionsData& EnsureLoaded();
  // Forgets the record; the next EnsureLoaded reads it again.
  void Unload() { data_.reset(); }
  // Stores the record (loading it first if needed).
  void Save(bool showLog = false);

  // The language index (0 when none is chosen yet). Setting it stores the options and raises
  // the change-of-language event when the index changes.
  int GetLanguage();
  void SetLanguage(int languageIndex);

  int ActiveProfile();
  // Makes another profile active and loads its options.
  void SwitchProfile(int profileID);
  bool DoesProfileExist(int profileID);

 private:
  Framework& framework_;
  std::optional<OptionsData> data_;
};

}  // namespace quillow
