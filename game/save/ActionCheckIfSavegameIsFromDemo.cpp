/*
 * Picks a branch of an action list from the contents of Quillow_0.save. End does the work:
 * ReadAutosave turns the file into SaveData, CheckSceneInconsistency judges the scene of the
 * player's entry, and the answer goes to ProcessResult. A read that fails also ends in
 * ProcessResult, with false and two warnings: a fixed line and the reason.
 */
#include "game/save/ActionCheckIfSavegameIsFromDemo.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "platform/core/Dbug.h"
#include "platform/core/FileIO.h"
#include "platform/core/World.h"
#include "platform/framework/Framework.h"
#include "platform/framework/SaveSerializer.h"

namespace quillow {

ActionCheckIfSavegameIsFromDemo::ActionCheckIfSavegameIsFromDemo() {
  category = ActionCategory::Custom;
  title = "Check if Autosave was made with the demo";
  description = "Checks if the existing Autosave was made with the demo, if it was it needs to be ignored";
}

namespace {
// The main data of the autosave, or nothing with the reason in error.
std::optional<SaveData> ReadAutosave(const std::string& path, std::string& error) {
  std::error_code ec;
  // With the error code, exists does not throw: a path that cannot be examined counts as missing.
  if (!std::filesystem::exists(path, ec)) {
    error = "Could not find file '" + path + "'.";
    return std::nullopt;
  }
  const std::optional<std::string> text = ReadWholeFile(path);
  if (!text) {
    error = "Could not read file '" + path + "'.";
    return std::nullopt;
  }
  // Only the text before the first separator is parsed: of "A||B" the parser gets "A". The view
  // made from it points into the local text, so it holds only until this function returns.
  const std::size_t cut = text->find(SaveSerializer::SEPARATOR);
  if (cut == std::string::npos) {
    error = "No '||' in '" + path + "': not a save file.";
    return std::nullopt;
  }
  return SaveSerializer::DeserializeSaveData(std::string_view(*text).substr(0, cut), &error);
}
}  // namespace

ActionOutcome ActionCheckIfSavegameIsFromDemo::End(const std::vector<std::shared_ptr<Action>>& actions) {
  Dbug::Log("check if Autosave was made with the demo");
  World& world = GetWorld();
  const std::string path = GetFramework().Saves().SaveDirectory() + "/" + "Quillow_0.save";
  std::string error;
  bool fromDemo = false;
  // The catch below covers both the read and the check, so a std::exception from either gives the
  // false outcome instead of leaving the action.
  try {
    const std::optional<SaveData> data = ReadAutosave(path, error);
    if (!data) {
      world.Log().Warning("Error reading file.");
      world.Log().Warning(error);
      return ProcessResult(false, actions);
    }
    fromDemo = CheckSceneInconsistency(data->mainData.currentPlayerID, data->playerData);
  } catch (const std::exception& e) {
    world.Log().Warning("Error reading file.");
    world.Log().Warning(e.what());
    return ProcessResult(false, actions);
  }
  world.Log().Info(fromDemo ? "Autosave was made with demo" : "Autosave was NOT made with demo");
  return ProcessResult(fromDemo, actions);
}

bool ActionCheckIfSavegameIsFromDemo::CheckSceneInconsistency(int playerID,
                                                              const std::vector<PlayerData>& _playerData) {
  // Without player switching every save belongs to the first player, whatever ID it names.
  const int target = !GetFramework().Settings().allowPlayerSwitching && playerID >= 1 ? 0 : playerID;
  // The first entry with the wanted ID decides; later ones with the same ID are not looked at.
  // With player switching off, playerID 3 looks for entry 0, while -1 stays -1.
  for (const PlayerData& entry : _playerData) {
    if (entry.playerID != target) continue;
    World& world = GetWorld();
    world.Log().Info("_data.autosave Scene Name: " + entry.currentSceneName);
    world.Log().Info("_data.autosave Scene number: " + std::to_string(entry.currentScene));
    // Number and name must match as a pair: scene 2 with "Greenhouse1" gives true, scene 2 with
    // "Study" gives false.
    return (entry.currentScene == 2 && entry.currentSceneName == "Greenhouse1") ||
           (entry.currentScene == 1 && entry.currentSceneName == "Study");
  }
  return false;
}

}  // namespace quillow
