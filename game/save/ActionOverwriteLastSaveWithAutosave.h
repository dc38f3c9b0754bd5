#pragma once
// Copies the autosave over the most recently written save file, for scenes whose own saving is
// unreliable. The last save is replaced only by a complete copy: the copy goes to a temporary
// file in a staging sub-folder and is renamed over the target, so a copy that fails leaves the
// last save as it was. The failure is thrown to the action-list runner, which logs it and stops
// the list. An autosave that does not read as a save (empty, cut short, not a save) is never
// copied: a warning, and the list goes on.
#include <optional>
#include <string>

#include "platform/framework/Action.h"

namespace quillow {

class ActionOverwriteLastSaveWithAutosave : public Action {
 public:
  ActionOverwriteLastSaveWithAutosave();

  float Run() override;

  // The name (without folder) of the file written last directly in the folder, passing over
  // "output_log.txt"; on equal times the one listed first. Nothing when the folder is missing
  // or holds no such file.
  static std::optional<std::string> NewestFileOfDirectory(const std::string& directoryPath);
};

}  // namespace quillow
