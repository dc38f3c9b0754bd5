// The preference store's file as found on disk at start-up: any bytes read as a store (or as an
// empty one, with a warning), and the values read back by their types.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "fuzz/FuzzCheck.h"
#include "platform/device/PreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::filesystem::path file = [] {
    const auto folder = std::filesystem::temp_directory_path() / ("quillow-fuzz-prefs-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    static std::filesystem::path made = folder;
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(made, ec);
    });
    return folder / "preferences.json";
  }();
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  int warnings = 0;
  quillow::PreferenceStore store(file, [&warnings](const std::string&) { ++warnings; });
  for (const char* key : {"firstStart", "reportAchievement_FirstSteps", "", "a"}) {
    (void)store.GetString(key, "none");
    (void)store.GetInt(key, -1);
    if (store.HasKey(key)) QUILLOW_FUZZ_CHECK(warnings == 0);
  }
  QUILLOW_FUZZ_CHECK(warnings <= 1);
  return 0;
}
