/*
 * Holds the active profile's options in memory, loading them on first use through the handler that
 * the save system provides. Reading or changing the language and saving all go through
 * EnsureLoaded, so they work on a filled record.
 */
#include "platform/framework/OptionsSystem.h"

#include "platform/framework/Framework.h"

namespace quillow {

OptionsData& OptionsSystem::EnsureLoaded() {
  if (data_) return *data_;
  IOptionsFileHandler& handler = framework_.Saves().OptionsFileHandler();
  const std::string text = handler.LoadOptions(handler.GetActiveProfile(), false);
  if (!text.empty()) {
    data_ = OptionsData::FromText(text);
    if (!data_) framework_.Log().Warning("Stored options could not be read; using the defaults");
  }
  // Reached with nothing stored as well as with unreadable text; the defaults stay in memory until
  // something saves them.
  if (!data_) data_.emplace();
  return *data_;
}

void OptionsSystem::Save(bool showLog) {
  OptionsData& data = EnsureLoaded();
  IOptionsFileHandler& handler = framework_.Saves().OptionsFileHandler();
  handler.SaveOptions(handler.GetActiveProfile(), data.ToText(), showLog);
}

int OptionsSystem::GetLanguage() { return EnsureLoaded().language; }

void OptionsSystem::SetLanguage(int languageIndex) {
  OptionsData& data = EnsureLoaded();
  if (data.language == languageIndex) return;
  data.language = languageIndex;
  // Stored before the event is raised, so listeners find the new language both in the record and
  // in the handler.
  Save();
  framework_.Events().ChangeLanguage.Invoke(languageIndex);
}

int OptionsSystem::ActiveProfile() { return framework_.Saves().OptionsFileHandler().GetActiveProfile(); }

void OptionsSystem::SwitchProfile(int profileID) {
  framework_.Saves().OptionsFileHandler().SetActiveProfile(profileID);
  // The profile must be switched before the reload, which asks the handler for the active one.
  // Changes not saved before this point are dropped.
  data_.reset();
  EnsureLoaded();
  framework_.Saves().GatherSaveFiles();
}

bool OptionsSystem::DoesProfileExist(int profileID) {
  return framework_.Saves().OptionsFileHandler().DoesProfileExist(profileID);
}

}  // namespace quillow
