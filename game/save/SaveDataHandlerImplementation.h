#pragma once
// The options handler's way to the storage back-end: static calls bound, on first use, to the
// back-end the save-file mediator chose for this run. Without a back-end (a build that keeps the
// framework's own handlers) loads read "", Exists is false and Save answers false. Errors of the
// back-end come through to the caller.
#include <string>

namespace quillow {

class ISaveDataHandlerInterface;
struct SaveFile;

class SaveDataHandlerImplementation {
 public:
  static ISaveDataHandlerInterface*& theInterface();
  static bool& initialized();

  static void Initialize();
  // True when a back-end took the text.
  static bool Save(const std::string& dataToSave, const std::string& filename);
  // The stored text, "" when nothing was read.
  static std::string Load(const std::string& filename);
  static bool Exists(const std::string& filename);
  static void Delete(const std::string& filename);
  static void LoadAsync(const SaveFile* saveFile);

 private:
  static ISaveDataHandlerInterface* Bound();
};

}  // namespace quillow
