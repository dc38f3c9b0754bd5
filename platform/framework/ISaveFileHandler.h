#pragma once
// Where save files are kept. The framework has its own (SaveFileHandler); a game may install
// another with SaveSystem::SetSaveFileHandler. The operations are in slot order.
//
// A handler reports back through the save system: Save ends with SaveSystem::OnFinishSaving,
// Load with SaveSystem::ReceiveDataToLoad and Import with SaveSystem::ReceiveDataToImport (now
// or later, on the main thread).
#include <optional>
#include <string>
#include <vector>

#include "platform/framework/SaveFile.h"

namespace quillow {

class ISaveFileHandler {
 public:
  virtual ~ISaveFileHandler() = default;
  // 0: the label a new save in this slot gets.
  virtual std::string GetDefaultSaveLabel(int saveID) = 0;
  // 1: deletes every save of the profile.
  virtual void DeleteAll(int profileID) = 0;
  // 2: deletes one save; false when nothing was deleted.
  virtual bool Delete(const SaveFile& saveFile) = 0;
  // 3: writes the save text.
  virtual void Save(const SaveFile& saveFile, const std::string& dataToSave) = 0;
  // 4 and 5: reads a save, for loading or for importing.
  virtual void Load(const SaveFile& saveFile, bool doLog) = 0;
  virtual void Import(const SaveFile& saveFile, bool doLog) = 0;
  // 6: the saves of a profile, by ascending save ID.
  virtual std::vector<SaveFile> GatherSaveFiles(int profileID) = 0;
  // 7: the saves of another product that may be imported; nothing when no product or prefix is
  // given. With boolID 0 or more only saves whose boolean variable of that ID is true count.
  virtual std::optional<std::vector<SaveFile>> GatherImportFiles(int profileID, int boolID,
                                                                 const std::string& separateProductName,
                                                                 const std::string& separateFilePrefix) = 0;
  // 8: writes the record's screenshot.
  virtual void SaveScreenshot(const SaveFile& saveFile) = 0;
  // 9: copies the autosave over the save written last.
  virtual void DuplicateAutosaveToSave() = 0;
};

}  // namespace quillow
