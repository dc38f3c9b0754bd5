#pragma once
// The game's save-file handler for the framework's save system. It names, lists, labels, saves,
// loads, imports, deletes and duplicates save files, and keeps all storage behind the back-end
// chosen for the target platform (one per run, made on first use).
//
// Save files, for the whole game: the persistent data folder holds prefix + suffix + ".save"
// ("Quillow_0.save" is the autosave, "Quillow_3.save" save 3; the suffix gains "_" + profile when
// profiles are on) and, with screenshots on, the same base name with ".jpg".
//
// The back-end's file-system errors stop here: they are logged (engine log, warning) and answered
// as a failure, a failed save with the save-finished notice saying so.
//
// Autosaves to the plain files are written in the background: the text is made at once (the game
// as it stands at the save), and the write with its flushes to disk runs on a worker, one save
// after another in the order asked. Once a save is on disk, the save-finished notice and all that
// follows it come on the main thread at the start of the next frame. Loads, imports, deletes,
// lists and other saves wait for the writes asked before them; the world's end lets them finish.
// Saves to the numbered slots stay written in the call: the game menus close on their answer.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/framework/ISaveFileHandler.h"

namespace quillow {

class Framework;
class ISaveDataHandlerInterface;
class SaveWriter;
class Texture;

class SaveFileHandlerMediator : public ISaveFileHandler {
 public:
  explicit SaveFileHandlerMediator(Framework& framework);
  ~SaveFileHandlerMediator() override;
  SaveFileHandlerMediator(const SaveFileHandlerMediator&) = delete;
  SaveFileHandlerMediator& operator=(const SaveFileHandlerMediator&) = delete;

  // The run's storage back-end (null on builds that keep the framework's own handlers), whether
  // it has been chosen, and whether loads go through its asynchronous entry (nothing sets that).
  static ISaveDataHandlerInterface* theInterface();
  static bool& initialized();
  static bool& IsAsync();
  static void DefineTheInterface();
  static ISaveDataHandlerInterface* GetSaveDataHandlerInterface();
  // Whether the back-end keeps what it is given so that it can be read back (the plain files);
  // the console forms of this build hold nothing, so a repeat is judged by memory alone there.
  static bool HoldsWhatItStores(ISaveDataHandlerInterface* backEnd);
  // Where the back-ends' asynchronous loads deliver their data.
  static void FinishedLoadingAsync(const SaveFile& saveFile, const std::string& data);
  static void FinishedImportingAsync(const SaveFile& saveFile, const std::string& data);

  // The framework's handler slots.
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
  void SaveScreenshot(const SaveFile& /*saveFile*/) override {}
  void DuplicateAutosaveToSave() override;

  // " (date)", " (date time)", "" or " (custom)", by the framework's save-time display.
  std::string GetTimeString(std::chrono::system_clock::time_point dateTime);
  // prefix + suffix + extension (the save extension unless overridden); profile -1 is the active one.
  std::string GetSaveFilename(int saveID, int profileID, const std::string& extensionOverride);
  // The persistent data folder, or with a product name the folder of that product beside it.
  std::string GetSaveDirectory(const std::string& separateProjectName);
  std::vector<SaveFile> GatherSaveFiles(int profileID, bool isImport, int boolID,
                                        const std::string& separateProductName, const std::string& separateFilePrefix);
  std::shared_ptr<Texture> LoadScreenshot(const std::string& /*fileName*/) { return nullptr; }
  void FinishSavingAsync(const SaveFile& saveFile, bool wasSuccesful);

  // The folder of another product beside folder: its last piece swapped for the product's name.
  static std::string SiblingFolder(const std::string& folder, const std::string& separateProjectName);

  // The save written last.
  std::string previousSaveData;
  int previousSaveDataLength = -1;
  int previousSaveID = -1;

  // Waits for the saves being written in the background and reports those not yet reported.
  void SettleBackgroundWrites();
  // Whether a save asked is still being written or waits to be reported.
  bool HasBackgroundWrites() const;

 private:
  // Whether this save goes to the worker rather than being written in the call.
  bool WritesInBackground(const SaveFile& saveFile) const;
  void WriteInBackground(const SaveFile& saveFile, const std::string& dataToSave, const std::string& path);
  // The end of a save, written now or by the worker: the notice, then what the next repeat is judged by.
  void FinishSave(const SaveFile& saveFile, const std::string& dataToSave, bool saved);
  // A back-end call; an error is logged with what was being done and answered with false.
  bool Guarded(const std::string& what, const std::function<void()>& call);
  ISaveDataHandlerInterface* BackEnd();
  // A repeat of the save written last that the stored file still holds.
  bool IsIdenticalRepeat(int saveID, const std::string& dataToSave, const std::string& path);
  std::string Read(const std::string& fileName, bool doLog);

  Framework& framework_;
  std::unique_ptr<SaveWriter> writer_;  // autosaves on their way to disk
};

}  // namespace quillow
