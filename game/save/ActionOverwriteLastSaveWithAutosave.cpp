/*
 * Finds the newest file of the save directory and overwrites it with the autosave's text once that
 * text has parsed as a save. Run makes its checks on names first, then reads, and writes last. An
 * early exit returns 0 with no file touched, and a failed write throws.
 */
#include "game/save/ActionOverwriteLastSaveWithAutosave.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "platform/core/Dbug.h"
#include "platform/core/FileIO.h"
#include "platform/core/World.h"
#include "platform/device/DataFolders.h"
#include "platform/framework/Framework.h"
#include "platform/framework/SaveSerializer.h"

namespace quillow {

namespace fs = std::filesystem;

ActionOverwriteLastSaveWithAutosave::ActionOverwriteLastSaveWithAutosave() {
  category = ActionCategory::Custom;
  title = "Replace last with Autosave";
  description = "Replaces the last save we made with the last autosave, for safety in scenes with broken save logic";
}

std::optional<std::string> ActionOverwriteLastSaveWithAutosave::NewestFileOfDirectory(
    const std::string& directoryPath) {
  // The error codes keep the search from throwing on a bad folder or entry: an entry that cannot
  // be read is passed over, and a listing that breaks off leaves the newest file found so far.
  std::error_code ec;
  if (!fs::is_directory(directoryPath, ec)) return std::nullopt;
  std::optional<std::string> newest;
  fs::file_time_type newestTime = fs::file_time_type::min();
  for (fs::directory_iterator it(directoryPath, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code entryError;
    if (!it->is_regular_file(entryError)) continue;
    const std::string name = it->path().filename().string();
    if (name == "output_log.txt") continue;
    const fs::file_time_type written = it->last_write_time(entryError);
    // Only a strictly later time wins: of files written at 5, 9 and 9, the first 9 stays.
    if (entryError || written <= newestTime) continue;
    newest = name;
    newestTime = written;
  }
  return newest;
}

float ActionOverwriteLastSaveWithAutosave::Run() {
  Dbug::Log("Replace last with Autosave");
  World& world = GetWorld();
  const std::string folder = GetFramework().Saves().SaveDirectory();
  const std::optional<std::string> newest = NewestFileOfDirectory(folder);
  if (!newest || newest->empty()) return 0;

  const std::string target = folder + "/" + *newest;
  const std::string source = folder + "/" + "Quillow_0.save";
  std::error_code ec;
  // The ending is tested on the newest file alone. If that is no ".save", nothing is copied and no
  // older save is tried instead.
  if (target == source || !newest->ends_with(".save") || !fs::exists(source, ec)) return 0;

  // The copy is for safety: an autosave that is empty, cut short or no save at all would only
  // destroy the player's last good save, so it is left alone and the list goes on.
  const std::optional<std::string> autosave = ReadWholeFile(source);
  // This text stands when the file could not be read, because ParseFile is then not called to give
  // its own reason.
  std::string error = "it cannot be read";
  if (!autosave || !SaveSerializer::ParseFile(*autosave, &error)) {
    world.Log().Warning("The autosave " + source + " cannot be read as a save (" + error + "); " + target +
                        " is kept as it is");
    return 0;
  }
  // The text written is the very one that was parsed, not a second read of the file.
  if (!WriteFileAtomically(target, *autosave, world.Folders().EngineFolder("staging"), &error))
    throw std::runtime_error("Could not replace " + target + " with the autosave: " + error);
  return 0;
}

}  // namespace quillow
