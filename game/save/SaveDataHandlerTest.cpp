/*
 * Keeps each text or byte array as one whole file. Both kinds go through the same Write and Read,
 * so both get the atomic replacement and the same split between a missing file, which gives
 * nothing, and an unreadable one, which throws. Names pass through Resolve, except in LoadAsync,
 * which places a bare name in the persistent folder itself and hands over its data before it
 * returns.
 */
#include "game/save/SaveDataHandlerTest.h"

#include <stdexcept>
#include <system_error>

#include "game/save/SaveFileHandlerMediator.h"
#include "platform/core/FileIO.h"
#include "platform/device/DataFolders.h"
#include "platform/framework/SaveSystem.h"

namespace quillow {

namespace fs = std::filesystem;

// The other two folders are built from persistentFolder_, so it must stay declared ahead of them
// in the class.
SaveDataHandlerTest::SaveDataHandlerTest(const DataFolders& folders)
    : persistentFolder_(folders.PersistentDataPath()),
      bareNameFolder_(persistentFolder_ / "options"),
      stagingFolder_(persistentFolder_ / "staging") {}

fs::path SaveDataHandlerTest::Resolve(const std::string& filename) const {
  const fs::path path(filename);
  // A bare storage name stays a name: it cannot climb out of the options folder.
  return path.is_absolute() ? path : bareNameFolder_ / SaveSystem::SafeFileName(filename);
}

void SaveDataHandlerTest::Write(const std::string& filename, std::string_view contents) {
  const fs::path path = Resolve(filename);
  // Our own storage folder is made on first use; a full path's folder is the caller's business.
  if (!fs::path(filename).is_absolute()) {
    // A failure here is not reported at once; it shows when the write below fails and throws.
    std::error_code ec;
    fs::create_directories(bareNameFolder_, ec);
  }
  std::string error;
  if (!WriteFileAtomically(path, contents, stagingFolder_, &error)) throw std::runtime_error(error);
}

std::optional<std::string> SaveDataHandlerTest::Read(const fs::path& path) {
  std::error_code ec;
  // The type is looked at before ec, because a missing file may set ec as well; the other way
  // round it would throw instead of giving nothing.
  const fs::file_status status = fs::status(path, ec);
  if (status.type() == fs::file_type::not_found) return std::nullopt;
  if (ec) throw fs::filesystem_error("cannot read", path, ec);
  if (status.type() == fs::file_type::directory)
    throw fs::filesystem_error("cannot read", path, std::make_error_code(std::errc::is_a_directory));
  auto contents = ReadWholeFile(path);
  if (!contents) throw fs::filesystem_error("cannot read", path, std::make_error_code(std::errc::io_error));
  return contents;
}

void SaveDataHandlerTest::Save(const std::string& dataToSave, const std::string& filename) {
  Write(filename, dataToSave);
}

bool SaveDataHandlerTest::Load(std::string& outputData, const std::string& filename) {
  auto contents = Read(Resolve(filename));
  // A missing file leaves outputData as the caller passed it.
  if (!contents) return false;
  outputData = std::move(*contents);
  return true;
}

void SaveDataHandlerTest::SaveBinary(const std::vector<std::uint8_t>& dataByteArray, const std::string& filename) {
  // The bytes are viewed in place and the length comes from size(), so zero bytes are written like
  // the others.
  Write(filename, std::string_view(reinterpret_cast<const char*>(dataByteArray.data()), dataByteArray.size()));
}

std::optional<std::vector<std::uint8_t>> SaveDataHandlerTest::LoadBinary(const std::string& filename) {
  auto contents = Read(Resolve(filename));
  if (!contents) return std::nullopt;
  return std::vector<std::uint8_t>(contents->begin(), contents->end());
}

bool SaveDataHandlerTest::Delete(const std::string& filename) {
  const fs::path path = Resolve(filename);
  // fs::remove would also take an empty directory; this test keeps it to files.
  if (!fs::is_regular_file(path)) return false;
  return fs::remove(path);
}

bool SaveDataHandlerTest::Exists(const std::string& filename) { return fs::is_regular_file(Resolve(filename)); }

void SaveDataHandlerTest::LoadAsync(const SaveFile* saveFile, bool isImport) {
  if (!saveFile) return;
  // A record's name is a file of the persistent data folder; a full path stays as it is.
  const fs::path name(saveFile->fileName);
  const fs::path path = name.is_absolute() ? name : persistentFolder_ / SaveSystem::SafeFileName(saveFile->fileName);
  // A missing file is still answered, with "". A read error throws before either callback runs, so
  // the caller has to answer for it.
  const std::string data = Read(path).value_or("");
  if (isImport) SaveFileHandlerMediator::FinishedImportingAsync(*saveFile, data);
  else SaveFileHandlerMediator::FinishedLoadingAsync(*saveFile, data);
}

}  // namespace quillow
