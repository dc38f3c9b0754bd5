/*
 * Carries the framework's save requests to one storage back-end, chosen on first use, and hands
 * the results to the SaveSystem. Save first drops an exact repeat, then either queues the write or
 * makes it at once; both ways end in FinishSave, which remembers the text for the next comparison.
 * Operations that list, read, delete or copy files settle the background writer first, so they see
 * finished files. Errors the back-end throws are caught in Guarded and turned into a failed
 * answer.
 */
#include "game/save/SaveFileHandlerMediator.h"

#include <exception>

#include "game/save/GuardedStorageCall.h"
#include "game/save/SaveDataHandlerSwitch.h"
#include "game/save/SaveDataHandlerTest.h"
#include "game/save/SaveDataHandlerXBox.h"
#include "platform/core/World.h"
#include "platform/framework/DateTimeText.h"
#include "platform/framework/Framework.h"
#include "platform/framework/SaveWriter.h"

namespace quillow {

namespace {
// Held by the current World and fetched through it, so the static calls need no mediator at hand.
struct SaveFileHandlerMediatorStatics {
  // Shared with the background writer, which may still be writing through it.
  std::shared_ptr<ISaveDataHandlerInterface> theInterface;
  // Also set where the platform gets no back-end: a null theInterface then means there is none,
  // not that the choice is still to come.
  bool initialized = false;
  // Stays false unless a caller changes it through the reference IsAsync() returns; Load and
  // Import then go through LoadAsync.
  bool isAsync = false;
};

SaveFileHandlerMediatorStatics& Statics() { return World::Current().Get<SaveFileHandlerMediatorStatics>(); }

// Consoles have their own storage; the desktop builds keep plain files. The phone, tablet and TV
// builds take none: the framework's own handlers store everything there.
std::unique_ptr<ISaveDataHandlerInterface> BackEndFor(World& world) {
  switch (world.System().Platform()) {
    case TargetPlatform::Switch:
      return std::make_unique<SaveDataHandlerSwitch>();
    case TargetPlatform::Xbox:
      return std::make_unique<SaveDataHandlerXBox>();
    case TargetPlatform::Desktop:
    case TargetPlatform::MacOS:
      return std::make_unique<SaveDataHandlerTest>(world.Folders());
    default:
      return nullptr;
  }
}
}  // namespace

SaveFileHandlerMediator::SaveFileHandlerMediator(Framework& framework)
    : framework_(framework), writer_(std::make_unique<SaveWriter>(framework.GetWorld())) {}

// Nothing handed to the writer is left half done: its destruction waits for it.
SaveFileHandlerMediator::~SaveFileHandlerMediator() = default;

// Chooses nothing by itself: the pointer is null until DefineTheInterface has run.
// GetSaveDataHandlerInterface does both steps.
ISaveDataHandlerInterface* SaveFileHandlerMediator::theInterface() { return Statics().theInterface.get(); }
bool& SaveFileHandlerMediator::initialized() { return Statics().initialized; }
bool& SaveFileHandlerMediator::IsAsync() { return Statics().isAsync; }

void SaveFileHandlerMediator::DefineTheInterface() {
  SaveFileHandlerMediatorStatics& statics = Statics();
  // The choice is made once, so bare pointers already handed out stay valid; choosing again would
  // replace the object behind them.
  if (statics.initialized) return;
  statics.theInterface = BackEndFor(World::Current());
  statics.initialized = true;
}

ISaveDataHandlerInterface* SaveFileHandlerMediator::GetSaveDataHandlerInterface() {
  DefineTheInterface();
  return theInterface();
}

// Static because a back-end calls it without knowing a mediator; the framework is looked up in the
// current world.
void SaveFileHandlerMediator::FinishedLoadingAsync(const SaveFile& saveFile, const std::string& data) {
  World::Current().Get<Framework>().Saves().ReceiveDataToLoad(saveFile, data);
}

void SaveFileHandlerMediator::FinishedImportingAsync(const SaveFile& saveFile, const std::string& data) {
  World::Current().Get<Framework>().Saves().ReceiveDataToImport(saveFile, data);
}

bool SaveFileHandlerMediator::Guarded(const std::string& what, const std::function<void()>& call) {
  return GuardedStorageCall(framework_.GetWorld().Log(), what, call);
}

// Decides by type whether a stored text can be read back for comparison. A null back-end gives
// false too, as the cast of a null pointer is null.
bool SaveFileHandlerMediator::HoldsWhatItStores(ISaveDataHandlerInterface* backEnd) {
  return dynamic_cast<SaveDataHandlerTest*>(backEnd) != nullptr;
}

ISaveDataHandlerInterface* SaveFileHandlerMediator::BackEnd() { return GetSaveDataHandlerInterface(); }

// The result brings its own leading blank and brackets, so it can be put straight behind a label,
// and "" leaves the label bare.
std::string SaveFileHandlerMediator::GetTimeString(std::chrono::system_clock::time_point dateTime) {
  const FrameworkSettings& settings = framework_.Settings();
  const std::string& culture = framework_.GetWorld().System().CultureName();
  switch (settings.saveTimeDisplay) {
    case SaveTimeDisplay::DateOnly:
      return " (" + DateTimeText::ShortDate(dateTime, culture) + ")";
    case SaveTimeDisplay::TimeAndDate:
      return " (" + DateTimeText::ShortDate(dateTime, culture) + " " + DateTimeText::ShortTime(dateTime, culture) + ")";
    case SaveTimeDisplay::None:
      return "";
    case SaveTimeDisplay::CustomFormat:
      return " (" + DateTimeText::Custom(dateTime, settings.customSaveFormat) + ")";
  }
  // Reached only by a setting outside the four values above; the label then shows no time.
  return "";
}

std::string SaveFileHandlerMediator::GetSaveFilename(int saveID, int profileID, const std::string& extensionOverride) {
  SaveSystem& saves = framework_.Saves();
  // -1 stands for the active profile and has to be replaced before the suffix is made from it.
  if (profileID == -1) profileID = framework_.Options().ActiveProfile();
  const std::string extension = extensionOverride.empty() ? saves.SaveExtension() : extensionOverride;
  return SaveSystem::SafeFileName(framework_.Settings().saveFileName + saves.GetSaveFileSuffix(saveID, profileID) +
                                  extension);
}

// With the folder "/data/Ours" and the name "Other", the last slash is at 5, "/data/" is kept and
// the result is "/data/Other". An empty name gives the folder unchanged, and a folder without a
// slash gives the name alone.
std::string SaveFileHandlerMediator::SiblingFolder(const std::string& folder, const std::string& separateProjectName) {
  if (separateProjectName.empty()) return folder;
  // Only the last piece names our product; the same word higher up the path belongs to others.
  const std::size_t cut = folder.rfind('/');
  // The name comes from outside: it names one folder beside ours and can lead nowhere else.
  const std::string sibling = SaveSystem::SafeFileName(separateProjectName);
  return cut == std::string::npos ? sibling : folder.substr(0, cut + 1) + sibling;
}

std::string SaveFileHandlerMediator::GetSaveDirectory(const std::string& separateProjectName) {
  return SiblingFolder(framework_.Saves().SaveDirectory(), separateProjectName);
}

std::vector<SaveFile> SaveFileHandlerMediator::GatherSaveFiles(int profileID) {
  return GatherSaveFiles(profileID, false, -1, "", "");
}

std::vector<SaveFile> SaveFileHandlerMediator::GatherSaveFiles(int profileID, bool isImport, int boolID,
                                                               const std::string& separateProductName,
                                                               const std::string& separateFilePrefix) {
  // A save still waiting in the writer would otherwise be missed by the search below.
  SettleBackgroundWrites();
  ISaveDataHandlerInterface* backEnd = BackEnd();
  World& world = framework_.GetWorld();
  world.Log().Info("// \\ GatherSaveFiles // \\");
  std::vector<SaveFile> found;

  SaveSystem& saves = framework_.Saves();
  const FrameworkSettings& settings = framework_.Settings();
  const std::string directory = GetSaveDirectory(separateProductName);
  const std::string prefix = isImport ? separateFilePrefix : settings.saveFileName;
  const std::string extension = saves.SaveExtension();
  const int max = settings.maxSaves;
  // Without a back-end or any permitted slot the list is empty, which callers cannot tell from a
  // search that found nothing.
  if (max < 1 || !backEnd) return found;

  // With maxSaves at 3 the IDs 0, 1 and 2 are tried. Empty slots leave no gap in the list: files
  // for 0 and 2 give two entries, so an entry's place is not its ID, and saveID has to be used.
  for (int i = 0; i < max; ++i) {
    const std::string base = prefix + saves.GetSaveFileSuffix(i, profileID);
    const std::string path = directory + "/" + SaveSystem::SafeFileName(base + extension);
    bool exists = false;
    // An error counts as an empty slot: it is logged and the search goes on with the next ID.
    if (!Guarded("Could not look for " + path, [&] { exists = backEnd->Exists(path); }) || !exists) continue;
    // The import check needs the file's contents, so it comes after the test for existence and is
    // skipped for a negative boolID.
    if (isImport && boolID >= 0 && !saves.DoImportCheck(saves.ReadFile(path), boolID)) continue;

    SaveFile file;
    file.saveID = i;
    file.profileID = profileID;
    file.label = i == 0 ? "Autosave" : (isImport ? "Import " : "Save ") + std::to_string(i);
    file.fileName = path;
    file.isAutoSave = i == 0;
    // Only the name is worked out here; whether the picture exists is not looked up.
    if (settings.takeSaveScreenshots)
      file.screenshotFilename = directory + "/" + SaveSystem::SafeFileName(base + ".jpg");
    file.updatedTime = 0;
    found.push_back(std::move(file));
  }
  return found;
}

std::optional<std::vector<SaveFile>> SaveFileHandlerMediator::GatherImportFiles(int profileID, int boolID,
                                                                                const std::string& separateProductName,
                                                                                const std::string& separateFilePrefix) {
  // Called for its side effect: the back-end gets chosen even when the next line leaves early.
  BackEnd();
  // Nothing means that the other product was not fully named; an empty list means that the search
  // was made and no file fitted.
  if (separateProductName.empty() || separateFilePrefix.empty()) return std::nullopt;
  return GatherSaveFiles(profileID, true, boolID, separateProductName, separateFilePrefix);
}

std::string SaveFileHandlerMediator::GetDefaultSaveLabel(int saveID) {
  BackEnd();
  // ID 3 gives "Save 3", followed by the present time as the settings want it shown.
  const std::string base = saveID == 0 ? "Autosave" : "Save " + std::to_string(saveID);
  return base + GetTimeString(std::chrono::system_clock::now());
}

// Tells whether a write can be left out. Each doubtful case answers false, so the cost of a doubt
// is one extra write and not a lost save.
bool SaveFileHandlerMediator::IsIdenticalRepeat(int saveID, const std::string& dataToSave, const std::string& path) {
  // While a save is on its way, the file and the remembered text may both be behind what was asked.
  if (HasBackgroundWrites()) return false;
  // The length and the ID are compared first, which spares most differing saves the comparison of
  // the whole text.
  if (static_cast<int>(dataToSave.size()) != previousSaveDataLength || saveID != previousSaveID ||
      dataToSave != previousSaveData)
    return false;
  // The file may have been replaced since (the autosave copied over it, say): only a file that
  // still holds this very text makes the write unneeded. A back-end that holds no files cannot
  // be asked: there the remembered text decides.
  ISaveDataHandlerInterface* backEnd = BackEnd();
  if (!HoldsWhatItStores(backEnd)) return true;
  std::string stored;
  bool read = false;
  // A read error is no proof that the file still holds the text, so the save is written again.
  if (!Guarded("Could not read " + path, [&] { read = backEnd->Load(stored, path); })) return false;
  return read && stored == dataToSave;
}

void SaveFileHandlerMediator::Save(const SaveFile& saveFile, const std::string& dataToSave) {
  ISaveDataHandlerInterface* backEnd = BackEnd();
  // The path comes from the record's IDs and the present settings; the record's own fileName is
  // not used.
  const std::string path = GetSaveDirectory("") + "/" + GetSaveFilename(saveFile.saveID, saveFile.profileID, "");
  if (backEnd && IsIdenticalRepeat(saveFile.saveID, dataToSave, path)) return;
  if (backEnd && WritesInBackground(saveFile)) {
    WriteInBackground(saveFile, dataToSave, path);
    return;
  }
  // Written here, after every save asked before it: never two writers of one file.
  SettleBackgroundWrites();
  // Without a back-end saved is false, and FinishSave still reports that to the framework.
  const bool saved = backEnd && Guarded("Could not save " + path, [&] { backEnd->Save(dataToSave, path); });
  FinishSave(saveFile, dataToSave, saved);
}

// Both the direct and the queued write end here. A failed save is reported but leaves the
// remembered text alone.
void SaveFileHandlerMediator::FinishSave(const SaveFile& saveFile, const std::string& dataToSave, bool saved) {
  framework_.Saves().OnFinishSaving(saveFile, saved);
  if (!saved) return;  // a save that did not happen must not make the next one look like a repeat
  previousSaveData = dataToSave;
  previousSaveDataLength = static_cast<int>(dataToSave.size());
  previousSaveID = saveFile.saveID;
}

// Only ID 0, the autosave, qualifies; other saves are finished within the call. BackEnd() must
// have run before, since theInterface() would still be null and the answer false.
bool SaveFileHandlerMediator::WritesInBackground(const SaveFile& saveFile) const {
#ifdef __EMSCRIPTEN__
  // The browser build has no worker threads: a background job would run in the call anyway.
  (void)saveFile;
  return false;
#else
  // Only the plain files: the console back-ends log from their calls, which is main-thread work.
  return saveFile.saveID == 0 && HoldsWhatItStores(theInterface());
#endif
}

void SaveFileHandlerMediator::WriteInBackground(const SaveFile& saveFile, const std::string& dataToSave,
                                                const std::string& path) {
  // The job outlives this call, so it cannot keep the caller's reference. One shared copy serves
  // both the job and its completion.
  auto data = std::make_shared<const std::string>(dataToSave);
  // The back-end is captured as a shared pointer, which keeps it alive until the job is done with
  // it.
  writer_->Queue([backEnd = Statics().theInterface, data, path] { backEnd->Save(*data, path); },
                 [this, saveFile, data, path](std::exception_ptr error) {
                   // The job's exception arrives as a value. Throwing it again inside Guarded
                   // gives it the same warning and the same false as a direct write that fails.
                   const bool saved = Guarded("Could not save " + path, [&] {
                     if (error) std::rethrow_exception(error);
                   });
                   FinishSave(saveFile, *data, saved);
                 });
}

bool SaveFileHandlerMediator::HasBackgroundWrites() const { return writer_->Busy(); }

void SaveFileHandlerMediator::SettleBackgroundWrites() { writer_->Settle(); }

std::string SaveFileHandlerMediator::Read(const std::string& fileName, bool doLog) {
  SettleBackgroundWrites();
  std::string data;
  ISaveDataHandlerInterface* backEnd = BackEnd();
  // A load that fails midway may have left part of a text, so it is cleared. Callers get "" for a
  // failed read, a missing file and a missing back-end alike.
  if (backEnd && !Guarded("Could not read " + fileName, [&] { backEnd->Load(data, fileName); })) data.clear();
  if (doLog && !data.empty()) framework_.Log().Info("File read: " + fileName);
  return data;
}

void SaveFileHandlerMediator::Load(const SaveFile& saveFile, bool doLog) {
  SettleBackgroundWrites();
  ISaveDataHandlerInterface* backEnd = BackEnd();
  framework_.GetWorld().Log().Info("loading");
  if (IsAsync() && backEnd) {
    // When the call succeeds, the data come by FinishedLoadingAsync. When it throws, the empty
    // text is sent from here, so the framework is not left waiting.
    if (!Guarded("Could not read " + saveFile.fileName, [&] { backEnd->LoadAsync(&saveFile, false); }))
      framework_.Saves().ReceiveDataToLoad(saveFile, "");
    return;
  }
  framework_.Saves().ReceiveDataToLoad(saveFile, Read(saveFile.fileName, doLog));
}

// Takes the same two ways as Load, but passes true to LoadAsync and hands the data to
// ReceiveDataToImport.
void SaveFileHandlerMediator::Import(const SaveFile& saveFile, bool doLog) {
  SettleBackgroundWrites();
  ISaveDataHandlerInterface* backEnd = BackEnd();
  if (IsAsync() && backEnd) {
    if (!Guarded("Could not read " + saveFile.fileName, [&] { backEnd->LoadAsync(&saveFile, true); }))
      framework_.Saves().ReceiveDataToImport(saveFile, "");
    return;
  }
  framework_.Saves().ReceiveDataToImport(saveFile, Read(saveFile.fileName, doLog));
}

// Passes the result on and nothing more: unlike FinishSave it does not change the remembered text.
void SaveFileHandlerMediator::FinishSavingAsync(const SaveFile& saveFile, bool wasSuccesful) {
  framework_.Saves().OnFinishSaving(saveFile, wasSuccesful);
}

bool SaveFileHandlerMediator::Delete(const SaveFile& saveFile) {
  SettleBackgroundWrites();
  ISaveDataHandlerInterface* backEnd = BackEnd();
  if (saveFile.fileName.empty() || !backEnd) return false;
  bool deleted = false;
  // An error and a plain false from the back-end both count as not deleted, and only a real
  // deletion is logged.
  if (!Guarded("Could not delete " + saveFile.fileName, [&] { deleted = backEnd->Delete(saveFile.fileName); }) ||
      !deleted)
    return false;
  framework_.Log().Info("File deleted: " + saveFile.fileName);
  return true;
}

void SaveFileHandlerMediator::DeleteAll(int profileID) {
  // The list is complete before the first deletion, so removing files does not disturb the loop.
  // It includes the autosave, and a file that cannot be deleted does not stop the rest.
  for (const SaveFile& file : GatherSaveFiles(profileID)) Delete(file);
}

void SaveFileHandlerMediator::DuplicateAutosaveToSave() {
  SettleBackgroundWrites();
  ISaveDataHandlerInterface* backEnd = BackEnd();
  World& world = framework_.GetWorld();
  world.Log().Info("DuplicateAutosaveToSave");
  SaveSystem& saves = framework_.Saves();
  const std::vector<SaveFile>& found = saves.FoundSaveFiles();
  if (found.empty() || !backEnd) return;
  const int lastSaveID = framework_.Options().EnsureLoaded().lastSaveID;
  world.Log().Info("DuplicateAutosaveToSave last save ID: " + std::to_string(lastSaveID));

  // Only the autosave is copied, and only over the save that was written last: never one manual
  // save over another, and never the autosave onto itself.
  const SaveFile& autosave = found.front();
  // Only the first entry is looked at. If its ID is not 0 nothing is copied, even when the list
  // has more entries.
  if (autosave.saveID != 0) return;
  // With a last save ID of 3, the file of save 3 receives the autosave's text. An ID that is not
  // in the list, or 0, ends the call.
  const SaveFile* target = saves.FindSaveFile(lastSaveID);
  if (!target || target->saveID == 0) return;
  const std::string data = Read(autosave.fileName, false);
  // An empty text stands for a failed read as well, which Read has then already logged.
  if (data.empty()) return;
  // A copy meant for safety must not put a broken autosave over a good save.
  std::string error;
  if (!SaveSerializer::ParseFile(data, &error)) {
    world.Log().Warning("The autosave " + autosave.fileName + " cannot be read as a save (" + error + "); " +
                        target->fileName + " is kept as it is");
    return;
  }
  const std::string targetName = target->fileName;
  // Goes straight to the back-end and not through Save, so nothing is reported as saved and the
  // remembered text stays the old one. That is why IsIdenticalRepeat looks into the file itself
  // before it trusts that text.
  Guarded("Could not copy the autosave to " + targetName, [&] { backEnd->Save(data, targetName); });
}

}  // namespace quillow
