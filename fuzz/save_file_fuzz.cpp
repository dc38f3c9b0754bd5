// Save-file text from disk (a save, an import, the autosave check): the whole file, its main data
// before "||", the further data after it, and the import check of a boolean variable. Whatever
// reads as a save must be written back and read again the same way.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "fuzz/FuzzCheck.h"
#include "platform/core/World.h"
#include "platform/framework/Framework.h"
#include "platform/framework/SaveSerializer.h"
#include "platform/framework/SaveSystem.h"

namespace {

quillow::World& TheWorld() {
  // Made once and never destroyed: a world ends with its run's thread-local state, which is gone
  // by the time static objects are destroyed at exit. The pointer keeps it reachable, not leaked.
  static quillow::World* const world = [] {
    quillow::WorldConfig config;
    const auto folder = std::filesystem::temp_directory_path() / ("quillow-fuzz-save-" + std::to_string(::getpid()));
    config.device.persistentDataPath = folder.string();
    static std::filesystem::path made = folder;
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(made, ec);
    });
    return new quillow::World(config);
  }();
  return *world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using quillow::SaveSerializer;
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto parts = SaveSerializer::ParseFile(text, &error);
  QUILLOW_FUZZ_CHECK(parts || !error.empty());

  const std::size_t cut = text.find(SaveSerializer::SEPARATOR);
  const std::string_view whole(text);
  (void)SaveSerializer::DeserializeSaveData(whole.substr(0, cut));
  if (cut != std::string::npos)
    (void)SaveSerializer::DeserializeSceneData(whole.substr(cut + SaveSerializer::SEPARATOR.size()));

  const int boolID = size > 0 ? data[0] % 8 : 0;
  (void)TheWorld().Get<quillow::Framework>().Saves().DoImportCheck(text, boolID);

  if (parts) {
    const std::string again = SaveSerializer::JoinFile(parts->saveData, parts->sceneData);
    const auto reread = SaveSerializer::ParseFile(again, &error);
    QUILLOW_FUZZ_CHECK(reread.has_value());
    QUILLOW_FUZZ_CHECK(SaveSerializer::JoinFile(reread->saveData, reread->sceneData) == again);
  }
  return 0;
}
