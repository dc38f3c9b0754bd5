/*
 * Answers the storage interface without keeping any text or bytes: a call leaves at most a log
 * line and returns a fixed value. The synchronous calls first see to it that Initialize has run;
 * the two asynchronous ones do not. The static accessors return references into a struct obtained
 * from the current World, so a caller can change the values through them.
 */
#include "game/save/SaveDataHandlerSwitch.h"

#include "platform/core/World.h"

namespace quillow {

namespace {
struct SwitchSaveStatics {
  int journalSaveDataSize = 4915200;
  bool savingRightNow = false;
};

SwitchSaveStatics& Statics() { return World::Current().Get<SwitchSaveStatics>(); }
EngineLog& Log() { return World::Current().Log(); }
}  // namespace

int& SaveDataHandlerSwitch::journalSaveDataSize() { return Statics().journalSaveDataSize; }
bool& SaveDataHandlerSwitch::SavingRightNow() { return Statics().savingRightNow; }

void SaveDataHandlerSwitch::EnsureInitialized() {
  if (!initialized) Initialize();
}

void SaveDataHandlerSwitch::Save(const std::string& dataToSave, const std::string& filename) {
  EnsureInitialized();
  Log().Info("save " + filename + " " + dataToSave);
}

// Answers true with outputData untouched, so the caller keeps what it passed in;
// SaveDataHandlerImplementation::Load passes an empty string and therefore returns "".
bool SaveDataHandlerSwitch::Load(std::string& /*outputData*/, const std::string& filename) {
  EnsureInitialized();
  Log().Info("load " + filename);
  return true;
}

void SaveDataHandlerSwitch::SaveBinary(const std::vector<std::uint8_t>& /*dataByteArray*/,
                                       const std::string& filename) {
  EnsureInitialized();
  Log().Info("saveBinary " + filename);
}

std::optional<std::vector<std::uint8_t>> SaveDataHandlerSwitch::LoadBinary(const std::string& filename) {
  EnsureInitialized();
  Log().Info("loadBinary " + filename);
  return std::nullopt;
}

bool SaveDataHandlerSwitch::Delete(const std::string& filename) {
  EnsureInitialized();
  Log().Info("delete " + filename);
  return true;
}

// While this back-end is bound, OptionsFileHandlerMediator::DeleteOptions stops at this false and
// does not go on to Delete.
bool SaveDataHandlerSwitch::Exists(const std::string& /*filename*/) {
  EnsureInitialized();
  return false;
}

void SaveDataHandlerSwitch::LoadAsync(const SaveFile* saveFile, bool /*isImport*/) {
  // A null record asks for nothing and gets no error line. No callback of the mediator is made in
  // either case, so no data follow.
  if (saveFile) Log().Error("loading should be called synchronously");
}

void SaveDataHandlerSwitch::LoadBinaryAsync(const std::string& /*filename*/) {
  Log().Error("binary loading should be called synchronously");
}

}  // namespace quillow
