#pragma once
// Permanent storage for save games and option profiles: one back-end per target platform behind
// this interface. Stored data are texts (the framework's save text, or an options text); the byte
// pair is there for binary data and has no caller in the game. The operations are in slot order.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/framework/SaveFile.h"

namespace quillow {

class ISaveDataHandlerInterface {
 public:
  virtual ~ISaveDataHandlerInterface() = default;

  // 0
  virtual void Initialize() = 0;
  // 1: stores the text under filename (a full path, or a bare storage name).
  virtual void Save(const std::string& dataToSave, const std::string& filename) = 0;
  // 2: true when the back-end answered the load; outputData then holds the stored text (callers
  // pass it in as "", so a back-end that reads nothing leaves "").
  virtual bool Load(std::string& outputData, const std::string& filename) = 0;
  // 3 and 4
  virtual void SaveBinary(const std::vector<std::uint8_t>& dataByteArray, const std::string& filename) = 0;
  virtual std::optional<std::vector<std::uint8_t>> LoadBinary(const std::string& filename) = 0;
  // 5: true when deleted (or reported as deleted).
  virtual bool Delete(const std::string& filename) = 0;
  // 6
  virtual bool Exists(const std::string& filename) = 0;
  // 7: the data arrive later through SaveFileHandlerMediator::FinishedLoadingAsync or
  // FinishedImportingAsync. A null record asks for nothing.
  virtual void LoadAsync(const SaveFile* saveFile, bool isImport) = 0;
  // 8 and 9
  virtual void LoadBinaryAsync(const std::string& filename) = 0;
  virtual void DuplicateAutosaveToSave() = 0;
};

}  // namespace quillow
