/*
 * Keeps the options text of each profile in a file of its own and hands it back as it was stored,
 * without looking inside it. Saving, loading, deleting and the existence test get their file from
 * OptionsPath, so they agree on it for a given profile number. Work is done within the call, and
 * failures reach the log or the return value, not an exception from here.
 */
#include "platform/framework/OptionsFileHandler.h"

#include <system_error>

#include "platform/core/FileIO.h"
#include "platform/core/World.h"
#include "platform/device/DataFolders.h"
#include "platform/framework/Framework.h"

namespace quillow {

namespace fs = std::filesystem;

// With the prefix "Game", profile 2 gives "Game_Options_2.txt"; with no prefix it gives
// "Profile_Options_2.txt". A changed prefix therefore leads to other files, and options stored
// under the old one are no longer found.
fs::path OptionsFileHandler::OptionsPath(int profileID) const {
  const std::string& prefix = framework_.Settings().saveFileName;
  return framework_.GetWorld().Folders().EngineFolder("options") /
         SaveSystem::SafeFileName((prefix.empty() ? std::string("Profile") : prefix) + "_Options_" +
                                  std::to_string(profileID) + ".txt");
}

void OptionsFileHandler::SaveOptions(int profileID, const std::string& dataString, bool showLog) {
  const fs::path path = OptionsPath(profileID);
  // Every save stores the options too: a file that already holds exactly this text (written
  // whole before) is left as it is, which spares the frame of the save two flushes to the disk.
  if (const auto stored = ReadWholeFile(path); stored && *stored == dataString) {
    if (showLog)
      framework_.Log().Info("Saved options of profile " + std::to_string(profileID) + " to " + path.string());
    return;
  }
  std::string error;
  if (!WriteFileAtomically(path, dataString, framework_.GetWorld().Folders().EngineFolder("staging"), &error)) {
    framework_.Log().Warning("Could not save options of profile " + std::to_string(profileID) + ": " + error);
    return;
  }
  if (showLog) framework_.Log().Info("Saved options of profile " + std::to_string(profileID) + " to " + path.string());
}

// A missing file and an empty one both give "", so the caller cannot tell them apart here.
std::string OptionsFileHandler::LoadOptions(int profileID, bool showLog) {
  const fs::path path = OptionsPath(profileID);
  auto text = ReadWholeFile(path);
  if (!text) return "";
  if (showLog)
    framework_.Log().Info("Loaded options of profile " + std::to_string(profileID) + " from " + path.string());
  return *text;
}

void OptionsFileHandler::DeleteOptions(int profileID) {
  std::error_code ec;
  // False also when there was no file to remove, so the log line appears just for a real deletion.
  if (fs::remove(OptionsPath(profileID), ec))
    framework_.Log().Info("Deleted options of profile " + std::to_string(profileID));
}

bool OptionsFileHandler::DoesProfileExist(int profileID) {
  std::error_code ec;
  return fs::is_regular_file(OptionsPath(profileID), ec);
}

}  // namespace quillow
