#pragma once
// The Xbox back-end in its present form: every operation is empty. The two cloud entries are
// where a working back-end will read the console's connected storage.
#include "game/save/ISaveDataHandlerInterface.h"

namespace quillow {

class SaveDataHandlerXBox : public ISaveDataHandlerInterface {
 public:
  void Initialize() override {}
  void Save(const std::string& /*dataToSave*/, const std::string& /*filename*/) override {}
  bool Load(std::string& /*outputData*/, const std::string& /*filename*/) override { return false; }
  void SaveBinary(const std::vector<std::uint8_t>& /*dataByteArray*/, const std::string& /*filename*/) override {}
  std::optional<std::vector<std::uint8_t>> LoadBinary(const std::string& /*filename*/) override { return std::nullopt; }
  bool Delete(const std::string& /*filename*/) override { return true; }
  bool Exists(const std::string& /*filename*/) override { return false; }
  void LoadAsync(const SaveFile* /*saveFile*/, bool /*isImport*/) override {}
  void LoadBinaryAsync(const std::string& /*filename*/) override {}
  void DuplicateAutosaveToSave() override {}

  std::string LoadDataFromCloud(const std::string& filename, const SaveFile* saveFile, bool isImport);
  std::string LoadDataFromCloudBinary(const std::string& filename);
};

}  // namespace quillow
