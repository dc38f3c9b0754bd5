#pragma once
// The save system: names and lists save files, saves and loads games, and holds the two handler
// slots. The framework's own handlers are used until the game installs its own.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/framework/IOptionsFileHandler.h"
#include "platform/framework/ISaveFileHandler.h"
#include "platform/framework/SaveSerializer.h"

namespace quillow {

class Framework;
class Texture;

class SaveSystem {
 public:
  explicit SaveSystem(Framework& framework);
  ~SaveSystem();

  // Handler slots. Installing null puts the framework's own handler back.
  void SetSaveFileHandler(std::shared_ptr<ISaveFileHandler> handler);
  ISaveFileHandler& SaveFileHandler();
  void SetOptionsFileHandler(std::shared_ptr<IOptionsFileHandler> handler);
  IOptionsFileHandler& OptionsFileHandler();

  // One entry of a folder made from outside text (the save-file setting, another product's name):
  // separators and control characters become "_", and so do the dots of a name that is dots
  // only, so the name can never lead into another folder. Plain names come back unchanged.
  static std::string SafeFileName(std::string name);

  // Names. The save directory is the persistent data folder (no trailing separator).
  std::string SaveDirectory() const;
  std::string SaveExtension() const { return ".save"; }
  // "_" + ID, or "_" + ID + "_" + profile when profiles are on.
  std::string GetSaveFileSuffix(int saveID, int profileID) const;
  // prefix + suffix + extension; profile -1 means the active profile.
  std::string GetSaveFilename(int saveID, int profileID = -1);
  std::string GetSavePath(int saveID, int profileID = -1);
  std::string GetScreenshotPath(int saveID, int profileID = -1);
  // " (date)", " (date time)", "" or " (custom)", by the settings' save-time display.
  std::string GetTimeString(std::chrono::system_clock::time_point time);

  // The saves found last (the handler's list), by ascending save ID.
  void GatherSaveFiles();
  const std::vector<SaveFile>& FoundSaveFiles() const { return foundSaveFiles_; }
  const SaveFile* FindSaveFile(int saveID) const;
  std::optional<std::vector<SaveFile>> GatherImportFiles(int boolID, const std::string& separateProductName,
                                                         const std::string& separateFilePrefix);

  // Saves the current game to a slot (0 is the autosave). False when the slot is out of range or
  // the handler reported, during the call, that the save could not be written; a handler that
  // reports later (or skips a repeat of its last save) counts as done.
  bool SaveGame(int saveID);
  // Loads a found save. False when there is no such save.
  bool LoadGame(int saveID);
  // Takes the global variables of another save over.
  bool ImportGame(const SaveFile& saveFile);
  bool DeleteSave(int saveID);
  // A load has been accepted and its scene is being loaded.
  bool IsLoading() const { return pendingLoad_.has_value(); }

  // What a handler calls back.
  // The text of a save to load: "" or a text that does not read as a save loads nothing.
  void ReceiveDataToLoad(const SaveFile& saveFile, const std::string& data);
  void ReceiveDataToImport(const SaveFile& saveFile, const std::string& data);
  // A save has been written (or not).
  void OnFinishSaving(const SaveFile& saveFile, bool wasSuccessful);
  // Whether a save's text has its boolean variable boolID set.
  bool DoImportCheck(const std::string& fileText, int boolID) const;
  // The framework's file reader: the whole file, "" when it cannot be read.
  std::string ReadFile(const std::string& path) const;

  // The save text for the game as it is now.
  std::string CreateSaveText();
  // Where save screenshots come from (the compositor's last frame, say). Without one, saves
  // have no picture even when screenshots are on.
  void SetScreenshotSource(std::function<std::shared_ptr<Texture>()> source) { screenshotSource_ = std::move(source); }

  // The framework calls this after every scene load; true when the load restored a save.
  bool OnSceneLoaded();

 private:
  void Apply(const SaveSerializer::FileParts& parts);
  int ProfileForNames(int profileID);

  Framework& framework_;
  std::shared_ptr<ISaveFileHandler> ownSaveHandler_;
  std::shared_ptr<IOptionsFileHandler> ownOptionsHandler_;
  std::shared_ptr<ISaveFileHandler> saveHandler_;
  std::shared_ptr<IOptionsFileHandler> optionsHandler_;
  std::vector<SaveFile> foundSaveFiles_;
  std::optional<SaveSerializer::FileParts> pendingLoad_;
  std::string pendingScene_;
  std::function<std::shared_ptr<Texture>()> screenshotSource_;
  // While SaveGame waits on its handler: the slot being saved, and what the handler reported.
  std::optional<int> savingID_;
  std::optional<bool> saveReport_;
};

}  // namespace quillow
