#pragma once
// The Nintendo Switch back-end in its present form: it logs each call and stores nothing. The
// console only loads synchronously, so the asynchronous entries are refusals, not queued work.
// The sizes and the saving flag are what a working back-end will need for the console's
// journalled save-data area.
#include "game/save/ISaveDataHandlerInterface.h"

namespace quillow {

class SaveDataHandlerSwitch : public ISaveDataHandlerInterface {
 public:
  // The size of the buffer for one load.
  static constexpr int loadBufferSize = 4915200;
  // The console's journalled save-data area (4.6875 MiB).
  static int& journalSaveDataSize();
  // True while a save is being written.
  static bool& SavingRightNow();

  void Initialize() override { initialized = true; }
  void Save(const std::string& dataToSave, const std::string& filename) override;
  bool Load(std::string& outputData, const std::string& filename) override;
  void SaveBinary(const std::vector<std::uint8_t>& dataByteArray, const std::string& filename) override;
  std::optional<std::vector<std::uint8_t>> LoadBinary(const std::string& filename) override;
  bool Delete(const std::string& filename) override;
  bool Exists(const std::string& filename) override;
  void LoadAsync(const SaveFile* saveFile, bool isImport) override;
  void LoadBinaryAsync(const std::string& filename) override;
  void DuplicateAutosaveToSave() override {}

  bool initialized = false;

 private:
  void EnsureInitialized();
};

}  // namespace quillow
