#pragma once
// The framework's own save-file handler: plain files directly in the persistent data folder,
// prefix + suffix + ".save" and, with screenshots on, the same name with ".jpg". Every file is
// written whole or not at all (through a staging sub-folder), so a failed save leaves the old
// file as it was. Reads and deletes that fail are logged and answered with "" or false.
//
// The autosave (slot 0) and its picture are written in the background (SaveWriter): the text and
// the JPEG are made in the call, the write with its flushes runs on the writer's worker, and the
// save-finished report comes on the main thread in the next frame. Every other call waits for the
// writes asked before it. Numbered saves are written in the call: the menus act on the answer.
#include <filesystem>
#include <memory>

#include "platform/framework/ISaveFileHandler.h"

namespace quillow {

class Framework;
class SaveWriter;

class SaveFileHandler : public ISaveFileHandler {
 public:
  explicit SaveFileHandler(Framework& framework);
  ~SaveFileHandler() override;
  SaveFileHandler(const SaveFileHandler&) = delete;
  SaveFileHandler& operator=(const SaveFileHandler&) = delete;

  std::string GetDefaultSaveLabel(int saveID) override;
  void DeleteAll(int profileID) override;
  bool Delete(const SaveFile& saveFile) override;
  void Save(const SaveFile& saveFile, const std::string& dataToSave) override;
  void Load(const SaveFile& saveFile, bool doLog) override;
  void Import(const SaveFile& saveFile, bool doLog) override;
  std::vector<SaveFile> GatherSaveFiles(int profileID) override;
  std::optional<std::vector<SaveFile>> GatherImportFiles(int profileID, int boolID,
                                                         const std::string& separateProductName,
                                                         const std::string& separateFilePrefix) override;
  void SaveScreenshot(const SaveFile& saveFile) override;
  void DuplicateAutosaveToSave() override;

  // Waits for the background writes and reports those not yet reported.
  void SettleBackgroundWrites();
  bool HasBackgroundWrites() const;

 private:
  static bool WritesInBackground(const SaveFile& saveFile);
  std::vector<SaveFile> Gather(int profileID, const std::filesystem::path& folder, const std::string& prefix,
                               bool isImport, int boolID);
  std::string Read(const SaveFile& saveFile, bool doLog);

  Framework& framework_;
  std::unique_ptr<SaveWriter> writer_;  // the autosave on its way to disk
};

}  // namespace quillow
