#pragma once
// What the save tests share: a run on a build with plain-file storage, files written and read in
// its data folder, file ages, and an action that notes in a trail that it ran.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/framework/Framework.h"
#include "platform/framework/SaveSerializer.h"
#include "tests/support/WorldFixture.h"

namespace quillow::testing {

namespace fs = std::filesystem;

inline void WriteText(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

inline std::optional<std::string> ReadText(const fs::path& path) {
  if (!fs::is_regular_file(path)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Marks a file as written that many seconds ago.
inline void SetAge(const fs::path& path, int secondsAgo) {
  fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::seconds(secondsAgo));
}

// The names of the plain files directly in a folder, sorted.
inline std::vector<std::string> FilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// 5 March 2024, 14:07:00 local time.
inline std::chrono::system_clock::time_point FixedLocalTime() {
  std::tm tm{};
  tm.tm_year = 2024 - 1900;
  tm.tm_mon = 2;
  tm.tm_mday = 5;
  tm.tm_hour = 14;
  tm.tm_min = 7;
  tm.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&tm));
}

// A real save text (the study, string variable 1 holding tag), told apart from others by its tag.
inline std::string SaveTextHolding(const std::string& tag) {
  SaveData data;
  data.mainData.globalVariables[1] = tag;
  data.playerData.push_back({0, 1, "Study", {0, 0, 0}, {}});
  return SaveSerializer::JoinFile(data, SceneData{"Study", {}});
}

class RecordAction : public Action {
 public:
  RecordAction(std::shared_ptr<std::vector<std::string>> trail, std::string tag)
      : trail_(std::move(trail)), tag_(std::move(tag)) {
    title = "Record " + tag_;
  }
  float Run() override {
    trail_->push_back(tag_);
    return 0;
  }

 private:
  std::shared_ptr<std::vector<std::string>> trail_;
  std::string tag_;
};

// A run of the desktop build, whose saves and options go through the plain-file back-end.
class SaveFixture : public WorldFixture {
 protected:
  SaveFixture() { NewWorld(ConfigFor(TargetPlatform::Desktop)); }

  WorldConfig ConfigFor(TargetPlatform platform) const {
    WorldConfig config = DefaultConfig();
    config.device.platform = platform;
    return config;
  }

  Framework& fw() { return world().Get<Framework>(); }
  fs::path Data() const { return dataFolder().Path(); }
  std::string SavePath(const std::string& name) const { return (Data() / name).string(); }

  std::shared_ptr<std::vector<std::string>> trail = std::make_shared<std::vector<std::string>>();
};

}  // namespace quillow::testing
