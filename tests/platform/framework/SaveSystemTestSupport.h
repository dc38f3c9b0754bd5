#pragma once
// The save system's tests share this fixture: a study with the player and a door, a greenhouse, and
// the framework's events noted in order. The tests are split by theme over SaveSystem*Test.cpp.
#include <filesystem>
#include <string>
#include <vector>

#include "tests/platform/framework/FrameworkTestSupport.h"

namespace quillow::testing {

namespace fs = std::filesystem;

void WriteText(const fs::path& path, const std::string& text);
std::string ReadText(const fs::path& path);
// The names of the regular files directly in a folder, sorted.
std::vector<std::string> FilesDirectlyIn(const fs::path& folder);
// A save of the study with the given main-data fields, player fields and inventory.
std::string StudySave(const std::string& mainFields, const std::string& playerFields, const std::string& inventory);
// The regular files anywhere under a folder, as paths relative to it.
std::vector<std::string> FilesUnder(const fs::path& folder);

class SaveSystemTest : public FrameworkFixture {
 protected:
  Character* player = nullptr;
  int studyBuilds = 0;
  std::vector<std::string> events;
  Subscription beforeLoad, afterScene, finished;

  fs::path Data() const { return dataFolder().Path(); }

  // "Study": the player at (3, 0, 4), a door hotspot; "Greenhouse1": the player at the origin.
  void BuildGame();
};

}  // namespace quillow::testing
