#pragma once
// Plain files in the device's file system. Save files come as full paths; a storage name without
// a folder (an options profile) is kept in the "options" sub-folder of the persistent data folder,
// never loose in that folder itself, where the newest file counts as the last save.
//
// Every write replaces the file whole through a temporary file in a staging sub-folder, so a crash
// or a full disk leaves the old file or the new one. A missing file is never an error; any other
// file-system error is thrown to the caller (the mediators catch, log and answer failure).
#include <filesystem>

#include "game/save/ISaveDataHandlerInterface.h"

namespace quillow {

class DataFolders;

class SaveDataHandlerTest : public ISaveDataHandlerInterface {
 public:
  explicit SaveDataHandlerTest(const DataFolders& folders);

  void Initialize() override {}
  void Save(const std::string& dataToSave, const std::string& filename) override;
  bool Load(std::string& outputData, const std::string& filename) override;
  void SaveBinary(const std::vector<std::uint8_t>& dataByteArray, const std::string& filename) override;
  std::optional<std::vector<std::uint8_t>> LoadBinary(const std::string& filename) override;
  bool Delete(const std::string& filename) override;
  bool Exists(const std::string& filename) override;
  void LoadAsync(const SaveFile* saveFile, bool isImport) override;
  void LoadBinaryAsync(const std::string& /*filename*/) override {}
  void DuplicateAutosaveToSave() override {}

  void FinishLoad(const std::string& /*intermediateData*/, const std::string& /*currentFilename*/) {}

  // Where a name lands: full paths as they are, other names inside the options sub-folder.
  std::filesystem::path Resolve(const std::string& filename) const;

 private:
  void Write(const std::string& filename, std::string_view contents);
  // The whole file, or nothing when it does not exist; throws when it exists but cannot be read.
  static std::optional<std::string> Read(const std::filesystem::path& path);

  std::filesystem::path persistentFolder_;
  std::filesystem::path bareNameFolder_;
  std::filesystem::path stagingFolder_;
};

}  // namespace quillow
