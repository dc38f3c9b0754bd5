/*
 * Asks the save system to scan for its files again, compares their write times on disk and loads
 * the slot with the latest one. A file whose time cannot be read takes no part.
 */
#include "game/rooms/ActionLoadNewestSave.h"

#include <filesystem>
#include <optional>

#include "platform/core/World.h"
#include "platform/framework/Framework.h"

namespace quillow::rooms {

ActionLoadNewestSave::ActionLoadNewestSave() {
  category = ActionCategory::Custom;
  title = "Continue";
  description = "Loads the newest save";
}

float ActionLoadNewestSave::Run() {
  SaveSystem& saves = GetFramework().Saves();
  saves.GatherSaveFiles();
  std::optional<int> newest;
  std::filesystem::file_time_type newestTime{};
  for (const SaveFile& file : saves.FoundSaveFiles()) {
    // This overload reports failure in ec instead of throwing, so a file that vanished after the
    // scan is passed over.
    std::error_code ec;
    const auto written = std::filesystem::last_write_time(file.fileName, ec);
    if (ec) continue;
    // Of equal times the slot made by hand wins over the autosave it was made beside.
    if (!newest || written > newestTime || (written == newestTime && file.saveID > *newest)) {
      // Slots 2 and 5 written at the same instant give 5, whichever is listed first.
      newest = file.saveID;
      newestTime = written;
    }
  }
  if (!newest) {
    GetWorld().Log().Info("Continue: there is no save to continue from");
    return 0;
  }
  saves.LoadGame(*newest);
  return 0;
}

}  // namespace quillow::rooms
