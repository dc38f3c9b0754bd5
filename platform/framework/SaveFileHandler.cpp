/*
 * Writes, reads, lists and deletes save games as files, and reports each finished write of a save
 * to the save system. Slot 0 is queued on the writer; other slots are written within the call,
 * after the queue has been settled. Reading, listing and deleting settle the queue first too, so
 * they see the files as the last request left them. Settling can run pending reports, and a
 * successful one makes the save system gather its list again, so pointers into that list must be
 * fetched after it.
 */
#include "platform/framework/SaveFileHandler.h"

#include <chrono>
#include <system_error>

#include "platform/core/ErrorText.h"
#include "platform/core/FileIO.h"
#include "platform/core/World.h"
#include "platform/device/DataFolders.h"
#include "platform/framework/DateTimeText.h"
#include "platform/framework/Framework.h"
#include "platform/framework/SaveWriter.h"
#include "platform/render/Texture.h"

namespace quillow {

namespace fs = std::filesystem;

namespace {

// The file clock may count from another starting point than the system clock, so the file's age is
// carried over instead of its raw value. A file written 90 seconds ago gives -90 s against the
// file clock's now, which is then added to the system's now. The two clocks are read one after the
// other, so the result can differ by a tiny amount between calls.
std::chrono::system_clock::time_point ToSystemTime(fs::file_time_type time) {
  return std::chrono::time_point_cast<std::chrono::system_clock::duration>(time - fs::file_time_type::clock::now() +
                                                                           std::chrono::system_clock::now());
}

// What a background write made of its file.
struct WriteOutcome {
  bool ok = false;
  std::string error;
};

}  // namespace

// The header only declares SaveWriter, so the constructor and the destructor have to stand here,
// where the type is complete.
SaveFileHandler::SaveFileHandler(Framework& framework)
    : framework_(framework), writer_(std::make_unique<SaveWriter>(framework.GetWorld())) {}

// The writer's destruction waits for it: nothing handed to it is left half done.
SaveFileHandler::~SaveFileHandler() = default;

// The save and its picture must get the same answer here: both go to the queue or both are written
// in the call, which keeps the picture ahead of its save.
bool SaveFileHandler::WritesInBackground(const SaveFile& saveFile) {
#ifdef __EMSCRIPTEN__
  // The browser build has no worker threads: a background job would run in the call anyway.
  (void)saveFile;
  return false;
#else
  return saveFile.saveID == 0;
#endif
}

void SaveFileHandler::SettleBackgroundWrites() { writer_->Settle(); }

bool SaveFileHandler::HasBackgroundWrites() const { return writer_->Busy(); }

std::string SaveFileHandler::GetDefaultSaveLabel(int saveID) {
  // Slot 3 becomes "Save 3" followed by the time text, which brings its own leading space or is
  // empty.
  const std::string base = saveID == 0 ? "Autosave" : "Save " + std::to_string(saveID);
  return base + framework_.Saves().GetTimeString(std::chrono::system_clock::now());
}

void SaveFileHandler::DeleteAll(int profileID) {
  SettleBackgroundWrites();
  // The list is a fresh copy, so deleting files does not disturb the loop. A file that cannot be
  // deleted is logged by Delete and the rest are still tried.
  for (const SaveFile& file : GatherSaveFiles(profileID)) Delete(file);
}

bool SaveFileHandler::Delete(const SaveFile& saveFile) {
  SettleBackgroundWrites();
  if (saveFile.fileName.empty()) return false;
  std::error_code ec;
  // A file that is already gone counts as a failure too, and then the picture is left alone.
  if (!fs::is_regular_file(saveFile.fileName, ec) || !fs::remove(saveFile.fileName, ec)) {
    framework_.Log().Warning("Could not delete " + saveFile.fileName);
    return false;
  }
  // The picture goes after the save itself, and its result is ignored: the answer speaks for the
  // save file alone.
  if (!saveFile.screenshotFilename.empty()) fs::remove(saveFile.screenshotFilename, ec);
  framework_.Log().Info("File deleted: " + saveFile.fileName);
  return true;
}

void SaveFileHandler::Save(const SaveFile& saveFile, const std::string& dataToSave) {
  // Looked up before queueing and passed on as text, so the job on the worker does not have to ask
  // the framework for it.
  const std::string staging = framework_.GetWorld().Folders().EngineFolder("staging");
  // Holds its own copy of the save's description, as a background write reports after this call
  // has returned.
  auto report = [this, saveFile](const WriteOutcome& outcome) {
    if (outcome.ok) framework_.Log().Info("File written: " + saveFile.fileName);
    else framework_.Log().Warning("Could not write " + saveFile.fileName + ": " + outcome.error);
    framework_.Saves().OnFinishSaving(saveFile, outcome.ok);
  };
  if (WritesInBackground(saveFile)) {
    // Shared by the job, which fills it on the worker, and the report, which reads it on the main
    // thread; it lives until both are done with it.
    auto outcome = std::make_shared<WriteOutcome>();
    writer_->Queue([outcome, path = saveFile.fileName, data = dataToSave,
                    staging] { outcome->ok = WriteFileAtomically(path, data, staging, &outcome->error); },
                   [outcome, report](std::exception_ptr error) {
                     // A job that threw never stored its result, so the failure and its reason are
                     // entered here and reported like a failed write.
                     if (error) {
                       outcome->ok = false;
                       outcome->error = ErrorText(error);
                     }
                     report(*outcome);
                   });
    return;
  }
  // Written here, after every write asked before it: never two writers of one file.
  SettleBackgroundWrites();
  WriteOutcome outcome;
  outcome.ok = WriteFileAtomically(saveFile.fileName, dataToSave, staging, &outcome.error);
  // Runs before Save returns, which is how SaveGame can answer with the real result for a numbered
  // slot.
  report(outcome);
}

// Gives "" when the file cannot be read. Load and Import pass that on, and the save system then
// rejects it as an empty file.
std::string SaveFileHandler::Read(const SaveFile& saveFile, bool doLog) {
  SettleBackgroundWrites();
  const std::string data = framework_.Saves().ReadFile(saveFile.fileName);
  if (doLog && !data.empty()) framework_.Log().Info("File read: " + saveFile.fileName);
  return data;
}

void SaveFileHandler::Load(const SaveFile& saveFile, bool doLog) {
  framework_.Saves().ReceiveDataToLoad(saveFile, Read(saveFile, doLog));
}

void SaveFileHandler::Import(const SaveFile& saveFile, bool doLog) {
  framework_.Saves().ReceiveDataToImport(saveFile, Read(saveFile, doLog));
}

std::vector<SaveFile> SaveFileHandler::Gather(int profileID, const fs::path& folder, const std::string& prefix,
                                              bool isImport, int boolID) {
  SettleBackgroundWrites();
  std::vector<SaveFile> found;
  SaveSystem& saves = framework_.Saves();
  const FrameworkSettings& settings = framework_.Settings();
  // Each slot number is tried by name instead of scanning the folder, so the result is in
  // ascending order and files numbered maxSaves or above are not listed. With the prefix "Game",
  // slot 3 and profile 1 the base is "Game_3_1" when profiles are in use and "Game_3" otherwise.
  for (int id = 0; id < settings.maxSaves; ++id) {
    const std::string base = prefix + saves.GetSaveFileSuffix(id, profileID);
    const fs::path path = folder / SaveSystem::SafeFileName(base + saves.SaveExtension());
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) continue;
    // A negative boolID accepts the file without reading it; otherwise the save must hold that
    // variable as true.
    if (isImport && boolID >= 0 && !saves.DoImportCheck(saves.ReadFile(path.string()), boolID)) continue;
    SaveFile file;
    file.saveID = id;
    file.profileID = profileID;
    file.fileName = path.string();
    file.isAutoSave = id == 0;
    const auto written = fs::last_write_time(path, ec);
    // When the write time cannot be read the save is still listed, dated now.
    const auto writtenAt = ec ? std::chrono::system_clock::now() : ToSystemTime(written);
    file.updatedTime = std::chrono::duration_cast<std::chrono::seconds>(writtenAt.time_since_epoch()).count();
    const std::string name = id == 0 ? "Autosave" : (isImport ? "Import " : "Save ") + std::to_string(id);
    // Imports are labelled without a time: "Import 3", but "Autosave" for slot 0.
    file.label = isImport ? name : name + saves.GetTimeString(writtenAt);
    if (settings.takeSaveScreenshots) {
      const fs::path shot = folder / SaveSystem::SafeFileName(base + ".jpg");
      if (fs::is_regular_file(shot, ec)) file.screenshotFilename = shot.string();
    }
    found.push_back(std::move(file));
  }
  return found;
}

std::vector<SaveFile> SaveFileHandler::GatherSaveFiles(int profileID) {
  return Gather(profileID, framework_.Saves().SaveDirectory(), framework_.Settings().saveFileName, false, -1);
}

std::optional<std::vector<SaveFile>> SaveFileHandler::GatherImportFiles(int profileID, int boolID,
                                                                        const std::string& separateProductName,
                                                                        const std::string& separateFilePrefix) {
  // No value means there is nothing to search for, which differs from an empty list, where the
  // search found no saves.
  if (separateProductName.empty() || separateFilePrefix.empty()) return std::nullopt;
  // The other product keeps its data in a folder beside ours, named after it.
  const fs::path ours = framework_.Saves().SaveDirectory();
  // From "/data/Ours" the product "Other" leads to "/data/Other". This relies on SaveDirectory
  // having no trailing slash, as the parent of "/data/Ours/" would be "/data/Ours" itself.
  return Gather(profileID, ours.parent_path() / SaveSystem::SafeFileName(separateProductName), separateFilePrefix, true,
                boolID);
}

void SaveFileHandler::SaveScreenshot(const SaveFile& saveFile) {
  if (!saveFile.screenShot || saveFile.screenshotFilename.empty()) return;
  // Encoded on the calling thread, so that the background job needs just the bytes and not the
  // texture.
  const std::vector<std::uint8_t> jpeg = saveFile.screenShot->EncodeToJPG();
  if (jpeg.empty()) {
    framework_.Log().Warning("Could not encode the screenshot for " + saveFile.screenshotFilename);
    return;
  }
  const std::string staging = framework_.GetWorld().Folders().EngineFolder("staging");
  // A lost picture is only logged; it does not make the save count as failed.
  auto report = [this, path = saveFile.screenshotFilename](const WriteOutcome& outcome) {
    if (!outcome.ok) framework_.Log().Warning("Could not write " + path + ": " + outcome.error);
  };
  if (WritesInBackground(saveFile)) {
    // Written before the save it belongs to, as the writer keeps the order asked.
    auto outcome = std::make_shared<WriteOutcome>();
    // The job owns a copy of the bytes, and the view on them is made inside it, so nothing points
    // into this call once it has returned.
    writer_->Queue(
        [outcome, path = saveFile.screenshotFilename, jpeg, staging] {
          outcome->ok =
              WriteFileAtomically(path, std::string_view(reinterpret_cast<const char*>(jpeg.data()), jpeg.size()),
                                  staging, &outcome->error);
        },
        [outcome, report](std::exception_ptr error) {
          if (error) {
            outcome->ok = false;
            outcome->error = ErrorText(error);
          }
          report(*outcome);
        });
    return;
  }
  SettleBackgroundWrites();
  WriteOutcome outcome;
  outcome.ok = WriteFileAtomically(saveFile.screenshotFilename,
                                   std::string_view(reinterpret_cast<const char*>(jpeg.data()), jpeg.size()), staging,
                                   &outcome.error);
  report(outcome);
}

void SaveFileHandler::DuplicateAutosaveToSave() {
  // Has to come before the reads below: a pending autosave report changes lastSaveID and replaces
  // the list that FindSaveFile points into.
  SettleBackgroundWrites();
  SaveSystem& saves = framework_.Saves();
  const int last = framework_.Options().EnsureLoaded().lastSaveID;
  const SaveFile* autosave = saves.FindSaveFile(0);
  const SaveFile* target = saves.FindSaveFile(last);
  // Before the first save last is -1 and no target is found; 0 would copy the autosave onto
  // itself.
  if (!autosave || !target || last == 0) return;
  // The copy is for safety: an autosave that is empty, cut short or no save at all would only
  // destroy the last good save.
  const std::optional<std::string> text = ReadWholeFile(autosave->fileName);
  // The reason used when the file cannot be read; ParseFile puts its own in place when the text is
  // no save.
  std::string error = "it cannot be read";
  if (!text || !SaveSerializer::ParseFile(*text, &error)) {
    framework_.Log().Warning("The autosave " + autosave->fileName + " cannot be read as a save (" + error + "); " +
                             target->fileName + " is kept as it is");
    return;
  }
  if (WriteFileAtomically(target->fileName, *text, framework_.GetWorld().Folders().EngineFolder("staging"), &error))
    framework_.Log().Info("Autosave copied to " + target->fileName);
  else framework_.Log().Warning("Could not copy the autosave to " + target->fileName + ": " + error);
}

}  // namespace quillow
