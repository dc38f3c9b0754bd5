/*
 * Keeps one options text per profile by handing it to the static calls of
 * SaveDataHandlerImplementation under a name made from the profile ID. Those calls run inside
 * Guarded, so an exception becomes a warning and the method goes on to its quiet answer.
 * SaveOptions also remembers the text it stored last, which lets it skip a write that would change
 * nothing.
 */
#include "game/save/OptionsFileHandlerMediator.h"

#include <algorithm>

#include "game/save/GuardedStorageCall.h"
#include "game/save/SaveDataHandlerImplementation.h"
#include "game/save/SaveFileHandlerMediator.h"
#include "platform/core/World.h"
#include "platform/framework/Framework.h"

namespace quillow {

bool OptionsFileHandlerMediator::Guarded(const std::string& what, const std::function<void()>& call) {
  return GuardedStorageCall(framework_.GetWorld().Log(), what, call);
}

// The save-file name "My Game" and profile 0 give "Tavo_My_Game_0", an empty name
// "Tavo_Profile_0"; SafeFileName then has the last word on the result.
std::string OptionsFileHandlerMediator::GetPrefKeyName(int profileID) {
  std::string product = framework_.Settings().saveFileName;
  std::replace(product.begin(), product.end(), ' ', '_');
  if (product.empty()) product = "Profile";
  // A storage name has no folder: the setting cannot make it lead into one.
  return SaveSystem::SafeFileName("Tavo_" + product + "_" + std::to_string(profileID));
}

std::string OptionsFileHandlerMediator::GetSaveDirectory(const std::string& separateProjectName) {
  return SaveFileHandlerMediator::SiblingFolder(framework_.Saves().SaveDirectory(), separateProjectName);
}

void OptionsFileHandlerMediator::SaveOptions(int profileID, const std::string& dataString, bool /*showLog*/) {
  const std::string name = GetPrefKeyName(profileID);
  // The ID and the length are compared first because they are cheaper than the whole text. The
  // length starts at -1, which no text has, so the first save is written even when the text is
  // empty.
  if (profileID == previousProfileID && static_cast<int>(dataString.size()) == previousSaveDataLength &&
      dataString == previousSaveData) {
    // Skipped only while the store still holds this text; a deleted profile is written again. A
    // back-end that holds nothing cannot be asked: there the remembered text decides.
    if (!SaveFileHandlerMediator::HoldsWhatItStores(SaveFileHandlerMediator::GetSaveDataHandlerInterface())) return;
    std::string stored;
    // A read that fails, or that returns another text, falls through to the write below.
    if (Guarded("Could not read options '" + name + "'", [&] { stored = SaveDataHandlerImplementation::Load(name); }) &&
        stored == dataString)
      return;
  }
  // Two failures are told apart here: Guarded answers false after an exception, which it has
  // already logged, while saved stays false when there was no back-end to take the text.
  bool saved = false;
  if (!Guarded("Could not save options '" + name + "'",
               [&] { saved = SaveDataHandlerImplementation::Save(dataString, name); }))
    return;
  if (!saved) {
    framework_.GetWorld().Log().Warning("Could not save options '" + name + "': no storage on this platform");
    return;
  }
  // Reached only after the back-end took the text, so a text whose save failed does not become the
  // remembered one.
  previousSaveData = dataString;
  previousSaveDataLength = static_cast<int>(dataString.size());
  previousProfileID = profileID;
  framework_.Log().Info("Options '" + name + "' saved");
}

std::string OptionsFileHandlerMediator::LoadOptions(int profileID, bool /*showLog*/) {
  const std::string name = GetPrefKeyName(profileID);
  std::string text;
  if (!Guarded("Could not load options '" + name + "'", [&] { text = SaveDataHandlerImplementation::Load(name); }))
    return "";
  if (!text.empty()) framework_.Log().Info("Options '" + name + "' loaded ");
  return text;
}

void OptionsFileHandlerMediator::DeleteOptions(int profileID) {
  const std::string name = GetPrefKeyName(profileID);
  bool exists = false;
  // Guarded tells whether the calls ran without an exception, exists whether there was anything to
  // delete; the log line below needs both.
  if (!Guarded("Could not delete options '" + name + "'",
               [&] {
                 exists = SaveDataHandlerImplementation::Exists(name);
                 if (exists) SaveDataHandlerImplementation::Delete(name);
               }) ||
      !exists)
    return;
  framework_.Log().Info("Options '" + name + "' deleted");
}

bool OptionsFileHandlerMediator::DoesProfileExist(int profileID) {
  const std::string name = GetPrefKeyName(profileID);
  bool exists = false;
  // The result of Guarded can be ignored: if the lookup throws, exists is still false.
  Guarded("Could not look for options '" + name + "'", [&] { exists = SaveDataHandlerImplementation::Exists(name); });
  return exists;
}

}  // namespace quillow
