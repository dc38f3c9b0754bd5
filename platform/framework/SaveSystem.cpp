/*
 * Runs saving and loading: it names the files, turns the game's state into text and back, and
 * leaves the storage to the installed handlers. SaveGame hands the text to the handler, which
 * answers through OnFinishSaving, either within the call or later. A load goes in two steps:
 * ReceiveDataToLoad checks the text, keeps it as pending and asks for the scene, and OnSceneLoaded
 * applies it once that scene is active. The list of found saves is a snapshot that GatherSaveFiles
 * replaces as a whole.
 */
#include "platform/framework/SaveSystem.h"

#include <algorithm>

#include "platform/core/FileIO.h"
#include "platform/core/World.h"
#include "platform/device/DataFolders.h"
#include "platform/framework/DateTimeText.h"
#include "platform/framework/Framework.h"
#include "platform/framework/OptionsFileHandler.h"
#include "platform/framework/SaveFileHandler.h"

namespace quillow {

namespace fs = std::filesystem;

// The framework's own handlers are kept beside the installed ones, so that installing null can
// bring them back. The namespace is spelled out because the member functions of the same names
// hide the classes here.
SaveSystem::SaveSystem(Framework& framework)
    : framework_(framework),
      ownSaveHandler_(std::make_shared<quillow::SaveFileHandler>(framework)),
      ownOptionsHandler_(std::make_shared<quillow::OptionsFileHandler>(framework)),
      saveHandler_(ownSaveHandler_),
      optionsHandler_(ownOptionsHandler_) {}

SaveSystem::~SaveSystem() = default;

// The list of found saves is not touched: it shows what the former handler gathered until the next
// GatherSaveFiles.
void SaveSystem::SetSaveFileHandler(std::shared_ptr<ISaveFileHandler> handler) {
  saveHandler_ = handler ? std::move(handler) : ownSaveHandler_;
}

ISaveFileHandler& SaveSystem::SaveFileHandler() { return *saveHandler_; }

void SaveSystem::SetOptionsFileHandler(std::shared_ptr<IOptionsFileHandler> handler) {
  optionsHandler_ = handler ? std::move(handler) : ownOptionsHandler_;
}

IOptionsFileHandler& SaveSystem::OptionsFileHandler() { return *optionsHandler_; }

std::string SaveSystem::SaveDirectory() const {
  // "/data/game//" becomes "/data/game", while a lone "/" stays. Callers add their own slash, and
  // the import search takes the parent of this path.
  std::string folder = framework_.GetWorld().Folders().PersistentDataPath();
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

std::string SaveSystem::SafeFileName(std::string name) {
  // The cast matters where char is signed: bytes of UTF-8 letters would be negative there, count
  // as below 0x20 and be replaced.
  for (char& c : name)
    if (c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20) c = '_';
  // A name of dots alone could mean the folder itself or its parent, so ".." becomes "__".
  if (!name.empty() && name.find_first_not_of('.') == std::string::npos) name.assign(name.size(), '_');
  return name;
}

// Slot 3 of profile 1 gives "_3_1" with profiles and "_3" without, so saves made under one setting
// are not found under the other.
std::string SaveSystem::GetSaveFileSuffix(int saveID, int profileID) const {
  if (framework_.Settings().useProfiles) return "_" + std::to_string(saveID) + "_" + std::to_string(profileID);
  return "_" + std::to_string(saveID);
}

// -1 stands for the active profile, as the installed options handler knows it.
int SaveSystem::ProfileForNames(int profileID) {
  return profileID == -1 ? OptionsFileHandler().GetActiveProfile() : profileID;
}

// Has to build the same name as the save handler's Gather does, or a save would be written where
// the listing does not look for it.
std::string SaveSystem::GetSaveFilename(int saveID, int profileID) {
  return SafeFileName(framework_.Settings().saveFileName + GetSaveFileSuffix(saveID, ProfileForNames(profileID)) +
                      SaveExtension());
}

std::string SaveSystem::GetSavePath(int saveID, int profileID) {
  return SaveDirectory() + "/" + GetSaveFilename(saveID, profileID);
}

std::string SaveSystem::GetScreenshotPath(int saveID, int profileID) {
  return SaveDirectory() + "/" +
         SafeFileName(framework_.Settings().saveFileName + GetSaveFileSuffix(saveID, ProfileForNames(profileID)) +
                      ".jpg");
}

// The text starts with a space, so callers append it to a label directly; with None the label
// stays bare.
std::string SaveSystem::GetTimeString(std::chrono::system_clock::time_point time) {
  const FrameworkSettings& settings = framework_.Settings();
  const std::string& culture = framework_.GetWorld().System().CultureName();
  switch (settings.saveTimeDisplay) {
    case SaveTimeDisplay::DateOnly:
      return " (" + DateTimeText::ShortDate(time, culture) + ")";
    case SaveTimeDisplay::TimeAndDate:
      return " (" + DateTimeText::ShortDate(time, culture) + " " + DateTimeText::ShortTime(time, culture) + ")";
    case SaveTimeDisplay::None:
      return "";
    case SaveTimeDisplay::CustomFormat:
      return " (" + DateTimeText::Custom(time, settings.customSaveFormat) + ")";
  }
  return "";
}

// Invalidates pointers that FindSaveFile gave out earlier.
void SaveSystem::GatherSaveFiles() {
  foundSaveFiles_ = SaveFileHandler().GatherSaveFiles(OptionsFileHandler().GetActiveProfile());
}

// Searched by ID, as the position says nothing about the slot: with slots 0 and 3 in use, slot 3
// stands at index 1. The pointer holds until the list is gathered again.
const SaveFile* SaveSystem::FindSaveFile(int saveID) const {
  for (const SaveFile& file : foundSaveFiles_)
    if (file.saveID == saveID) return &file;
  return nullptr;
}

std::optional<std::vector<SaveFile>> SaveSystem::GatherImportFiles(int boolID, const std::string& separateProductName,
                                                                   const std::string& separateFilePrefix) {
  return SaveFileHandler().GatherImportFiles(OptionsFileHandler().GetActiveProfile(), boolID, separateProductName,
                                             separateFilePrefix);
}

std::string SaveSystem::CreateSaveText() {
  World& world = framework_.GetWorld();
  const std::string& scene = world.ActiveSceneName();
  const auto& build = framework_.Settings().scenesInBuild;
  const auto at = std::find(build.begin(), build.end(), scene);
  // The position in the build list, starting at 0. Loading goes by the scene's name, so a scene
  // with -1 can still be restored.
  const int sceneNumber = at == build.end() ? -1 : static_cast<int>(at - build.begin());

  SaveData data;
  Character* player = framework_.Player();
  data.mainData.currentPlayerID = player ? player->playerID : 0;
  data.mainData.globalVariables = framework_.Variables().All();
  std::vector<int> carried;
  for (const InvItem* item : framework_.Inventory().PlayerItems())
    if (item) carried.push_back(item->id);

  std::vector<Character*> players;
  for (Character* c : world.FindObjectsOfType<Character>(true))
    if (c->isPlayer) players.push_back(c);
  if (players.empty()) {
    // A scene without player characters still gets one entry under the current ID, because the
    // scene to load and the carried items are looked up there.
    data.playerData.push_back({data.mainData.currentPlayerID, sceneNumber, scene, {0, 0, 0}, carried});
  } else {
    // The carried items go to the current player's entry alone, which is also the one Apply takes
    // them from.
    for (Character* c : players)
      data.playerData.push_back(
          {c->playerID, sceneNumber, scene, c->GetTransform().Position(), c == player ? carried : std::vector<int>{}});
  }

  SceneData sceneData;
  sceneData.sceneName = scene;
  // The object's name is the key, so hotspots that share a name share one entry.
  for (Hotspot* hotspot : world.FindObjectsOfType<Hotspot>(true))
    sceneData.hotspots[hotspot->GetGameObject().Name()] = hotspot->Enabled();
  return SaveSerializer::JoinFile(data, sceneData);
}

bool SaveSystem::SaveGame(int saveID) {
  const FrameworkSettings& settings = framework_.Settings();
  // With maxSaves at 5 the slots are 0 to 4.
  if (saveID < 0 || saveID >= settings.maxSaves) {
    framework_.Log().Warning("Cannot save to slot " + std::to_string(saveID) + ": slots run from 0 to " +
                             std::to_string(settings.maxSaves - 1));
    return false;
  }
  ISaveFileHandler& handler = SaveFileHandler();
  SaveFile file;
  file.saveID = saveID;
  file.profileID = OptionsFileHandler().GetActiveProfile();
  file.label = handler.GetDefaultSaveLabel(saveID);
  file.fileName = GetSavePath(saveID);
  file.isAutoSave = saveID == 0;
  file.updatedTime =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  if (settings.takeSaveScreenshots) {
    file.screenshotFilename = GetScreenshotPath(saveID);
    if (screenshotSource_) file.screenShot = screenshotSource_();
    // Comes before the save itself: the list gathered when the save finishes names a picture only
    // if its file is already there.
    if (file.screenShot) handler.SaveScreenshot(file);
  }
  // Built now even if the write happens later, so an autosave holds the state at the time of the
  // call.
  const std::string text = CreateSaveText();
  // Tells OnFinishSaving which slot this call is waiting for; set before the handler runs, as it
  // may report from within Save.
  savingID_ = saveID;
  saveReport_.reset();
  handler.Save(file, text);
  // An empty report does not equal false, so a save still on its way counts as not failed. For a
  // background autosave, true therefore means handed over, not written.
  const bool failed = saveReport_ == false;
  // Cleared so that a report coming in after this call is not taken for its answer.
  savingID_.reset();
  saveReport_.reset();
  return !failed;
}

void SaveSystem::OnFinishSaving(const SaveFile& saveFile, bool wasSuccessful) {
  // While slot 3 is being saved, the report of an earlier autosave can arrive as well; its ID 0
  // does not match, so it leaves the answer for slot 3 alone.
  if (savingID_ == saveFile.saveID) saveReport_ = wasSuccessful;
  if (!wasSuccessful) {
    // Raised before this line so that the handler's own warning (the reason) is the last one.
    framework_.Events().FinishSaving.Invoke(saveFile.saveID, false);
    framework_.Log().Warning("Saving to slot " + std::to_string(saveFile.saveID) + " failed");
    return;
  }
  OptionsData& options = framework_.Options().EnsureLoaded();
  // Reached after a successful write only, so a failed save leaves the last good slot on record.
  options.lastSaveID = saveFile.saveID;
  framework_.Options().Save();
  // Gathered before the event is raised, so that listeners already find the new save in the list.
  GatherSaveFiles();
  framework_.Log().Info("Saved the game to slot " + std::to_string(saveFile.saveID));
  framework_.Events().FinishSaving.Invoke(saveFile.saveID, true);
}

bool SaveSystem::LoadGame(int saveID) {
  GatherSaveFiles();
  const SaveFile* file = FindSaveFile(saveID);
  if (!file) {
    framework_.Log().Warning("No save in slot " + std::to_string(saveID) + " to load");
    return false;
  }
  // A copy, because whatever gathers the saves during the load would replace the list that the
  // pointer leads into.
  const SaveFile copy = *file;
  SaveFileHandler().Load(copy, true);
  // Means that the save was found and handed to the handler; a text that cannot be read as a save
  // is only logged.
  return true;
}

bool SaveSystem::ImportGame(const SaveFile& saveFile) {
  if (saveFile.fileName.empty()) return false;
  SaveFileHandler().Import(saveFile, true);
  return true;
}

bool SaveSystem::DeleteSave(int saveID) {
  GatherSaveFiles();
  const SaveFile* file = FindSaveFile(saveID);
  if (!file) return false;
  const SaveFile copy = *file;
  const bool deleted = SaveFileHandler().Delete(copy);
  // Gathered again whether or not the deletion worked, so that the list matches the files.
  GatherSaveFiles();
  return deleted;
}

void SaveSystem::ReceiveDataToLoad(const SaveFile& saveFile, const std::string& data) {
  const std::string what = "save " + std::to_string(saveFile.saveID) + " (" + saveFile.fileName + ")";
  std::string error;
  auto parts = SaveSerializer::ParseFile(data, &error);
  if (!parts) {
    framework_.Log().Warning("Could not load " + what + ": " + error + "; nothing was loaded");
    return;
  }
  // The scene data names the scene unless the current player has an entry: with "Hall" there and
  // "Garden" in that entry, "Garden" is loaded.
  std::string scene = parts->sceneData.sceneName;
  for (const PlayerData& player : parts->saveData.playerData)
    if (player.playerID == parts->saveData.mainData.currentPlayerID) scene = player.currentSceneName;
  World& world = framework_.GetWorld();
  if (!world.HasScene(scene)) {
    framework_.Log().Warning("Could not load " + what + ": its scene '" + scene +
                             "' does not exist; nothing was loaded");
    return;
  }
  framework_.Log().Info("Loading " + what);
  // Raised once the text and the scene have passed their checks, so listeners do not hear of a
  // load that was turned down above.
  framework_.Events().BeforeLoad.Invoke();
  // Both pending values are in place before the scene change is asked for, as OnSceneLoaded
  // depends on them.
  pendingLoad_ = std::move(parts);
  pendingScene_ = scene;
  framework_.ChangeScene(scene);
}

// True only when a save was applied to the scene that has just come up.
bool SaveSystem::OnSceneLoaded() {
  if (!pendingLoad_) return false;
  // On the way to the save's room through the loading scene: the save waits for its room.
  if (framework_.GetWorld().ActiveSceneName() == framework_.Settings().loadingSceneName &&
      framework_.SceneAfterLoading() == pendingScene_)
    return false;
  if (framework_.GetWorld().ActiveSceneName() != pendingScene_) {
    // A later scene change in the same frame replaced the save's load. Kept, the save would be
    // applied whenever its room came up again, rolling the game back then.
    framework_.Log().Warning("Loading the save in scene '" + pendingScene_ + "' gave way to scene '" +
                             framework_.GetWorld().ActiveSceneName() + "'; nothing was loaded");
    pendingLoad_.reset();
    return false;
  }
  const SaveSerializer::FileParts parts = std::move(*pendingLoad_);
  // Moving the content out leaves the optional filled, so it is emptied explicitly; otherwise the
  // next scene load would find a pending save again.
  pendingLoad_.reset();
  Apply(parts);
  return true;
}

void SaveSystem::Apply(const SaveSerializer::FileParts& parts) {
  World& world = framework_.GetWorld();
  const SaveData& data = parts.saveData;
  // Replaces the whole set: variables that the save does not hold do not survive, unlike in an
  // import.
  framework_.Variables().ReplaceAll(data.mainData.globalVariables);

  const std::vector<Character*> characters = world.FindObjectsOfType<Character>(true);
  for (const PlayerData& entry : data.playerData) {
    for (Character* c : characters) {
      if (!c->isPlayer || c->playerID != entry.playerID) continue;
      // A walk under way is ended before the character is placed, so that it does not carry on
      // from the saved position.
      c->EndPath();
      c->GetTransform().SetPosition(entry.position);
    }
    // The position above is restored for each entry with a matching character, the inventory from
    // the current player's entry alone.
    if (entry.playerID != data.mainData.currentPlayerID) continue;
    auto& carried = framework_.Inventory().PlayerItems();
    carried.clear();
    // IDs that no longer belong to an item are dropped; the others keep their saved order.
    for (int id : entry.inventory)
      if (InvItem* item = framework_.Inventory().GetItem(id)) carried.push_back(item);
  }
  // Names without an object or hotspot in this scene are passed over, and hotspots that the save
  // does not mention keep their present state.
  for (const auto& [name, enabled] : parts.sceneData.hotspots)
    if (GameObject* object = world.FindIncludingInactive(name))
      if (Hotspot* hotspot = object->GetComponent<Hotspot>()) hotspot->SetEnabled(enabled);
}

void SaveSystem::ReceiveDataToImport(const SaveFile& saveFile, const std::string& data) {
  std::string error;
  auto parts = SaveSerializer::ParseFile(data, &error);
  if (!parts) {
    framework_.Log().Warning("Could not import save " + std::to_string(saveFile.saveID) + " (" + saveFile.fileName +
                             "): " + error);
    return;
  }
  // The other product's variables come in over ours; ours that it never had stay as they are.
  std::map<int, VariableValue> variables = framework_.Variables().All();
  // Ours {1: true, 2: 5} and theirs {2: 7, 3: false} give {1: true, 2: 7, 3: false}. Players,
  // scene and hotspots of the imported save are not used.
  for (const auto& [id, value] : parts->saveData.mainData.globalVariables) variables[id] = value;
  framework_.Variables().ReplaceAll(std::move(variables));
  framework_.Log().Info("Imported save " + std::to_string(saveFile.saveID) + " (" + saveFile.fileName + ")");
}

bool SaveSystem::DoImportCheck(const std::string& fileText, int boolID) const {
  const std::size_t cut = fileText.find(SaveSerializer::SEPARATOR);
  // Parses the main data alone, as the scene data has no part in the check. Without a separator
  // the cut is npos and the whole text is tried.
  auto data = SaveSerializer::DeserializeSaveData(std::string_view(fileText).substr(0, cut));
  if (!data) return false;
  auto it = data->mainData.globalVariables.find(boolID);
  if (it == data->mainData.globalVariables.end()) return false;
  // Null when the variable has another type, so a whole number 1 does not pass for true.
  const bool* value = std::get_if<bool>(&it->second);
  return value && *value;
}

// A file that cannot be read and an empty one both give "".
std::string SaveSystem::ReadFile(const std::string& path) const { return ReadWholeFile(path).value_or(""); }

}  // namespace quillow
