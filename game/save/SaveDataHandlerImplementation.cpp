/*
 * Passes static storage calls on to one back-end, whose pointer is kept beside an initialized flag
 * in a struct obtained from the current World. The calls get the pointer through Bound, which has
 * Initialize fetch it from the save-file mediator the first time.
 */
#include "game/save/SaveDataHandlerImplementation.h"

#include "game/save/ISaveDataHandlerInterface.h"
#include "game/save/SaveFileHandlerMediator.h"
#include "platform/core/World.h"

namespace quillow {

namespace {
struct SaveDataHandlerImplementationStatics {
  ISaveDataHandlerInterface* theInterface = nullptr;
  bool initialized = false;
};

SaveDataHandlerImplementationStatics& Statics() { return World::Current().Get<SaveDataHandlerImplementationStatics>(); }
}  // namespace

// Returns a reference to the stored pointer, so an assignment to the result, as in Initialize,
// changes the binding for later calls.
ISaveDataHandlerInterface*& SaveDataHandlerImplementation::theInterface() { return Statics().theInterface; }
bool& SaveDataHandlerImplementation::initialized() { return Statics().initialized; }

void SaveDataHandlerImplementation::Initialize() {
  theInterface() = SaveFileHandlerMediator::GetSaveDataHandlerInterface();
  initialized() = true;
}

// The flag decides whether to bind, not the pointer: null is a valid answer of the mediator, and a
// test of the pointer would then ask again on every call.
ISaveDataHandlerInterface* SaveDataHandlerImplementation::Bound() {
  if (!initialized()) Initialize();
  return theInterface();
}

bool SaveDataHandlerImplementation::Save(const std::string& dataToSave, const std::string& filename) {
  ISaveDataHandlerInterface* backEnd = Bound();
  if (!backEnd) return false;
  backEnd->Save(dataToSave, filename);
  return true;
}

std::string SaveDataHandlerImplementation::Load(const std::string& filename) {
  std::string output;
  // The back-end's own true or false is dropped. Since output starts empty, a load that leaves it
  // untouched reads as "".
  if (ISaveDataHandlerInterface* backEnd = Bound()) backEnd->Load(output, filename);
  return output;
}

bool SaveDataHandlerImplementation::Exists(const std::string& filename) {
  ISaveDataHandlerInterface* backEnd = Bound();
  return backEnd && backEnd->Exists(filename);
}

void SaveDataHandlerImplementation::Delete(const std::string& filename) {
  if (ISaveDataHandlerInterface* backEnd = Bound()) backEnd->Delete(filename);
}

void SaveDataHandlerImplementation::LoadAsync(const SaveFile* saveFile) {
  if (ISaveDataHandlerInterface* backEnd = Bound()) backEnd->LoadAsync(saveFile, false);
}

}  // namespace quillow
