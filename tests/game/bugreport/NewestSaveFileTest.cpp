// The bug reporter attaches the newest save of the data folder: only names the game writes count.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/bugreport/UsageExample.h"
#include "tests/support/TempFolder.h"

namespace quillow {
namespace {

namespace fs = std::filesystem;

void WriteAged(const fs::path& path, int secondsAgo) {
  std::ofstream(path) << "x";
  fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::seconds(secondsAgo));
}

TEST(NewestSaveFileTest, OnlyTheGamesSaveNamesCountAndTheNewestOfThemIsPicked) {
  testing::TempFolder folder;
  WriteAged(folder.Path() / "Quillow_0.save", 300);
  WriteAged(folder.Path() / "Quillow_12_3.save", 200);  // a profile's save, the newest of the saves
  WriteAged(folder.Path() / "Quillow_2.save", 250);
  fs::create_directory(folder.Path() / "Quillow_9.save");  // a folder, never a save
  // Each newer than every save, none of them one.
  const char* others[] = {"Quillow_.save",      "Quillow_1_.save", "Quillow_1.save.tmp", "xQuillow_1.save",
                          "Quillow_1_2_3.save", "Quillow_a.save",  "Quillow_1.jpg",      "quillow_1.save",
                          "Quillow_1.sav",      "Quillow__1.save", "Quillow_-1.save",    "Quillow_1 .save"};
  for (const char* name : others) WriteAged(folder.Path() / name, 10);

  EXPECT_EQ(UsageExample::NewestSaveFileOfDirectory(folder.String()), "Quillow_12_3.save");

  WriteAged(folder.Path() / "Quillow_7.save", 5);
  EXPECT_EQ(UsageExample::NewestSaveFileOfDirectory(folder.String()), "Quillow_7.save");
}

TEST(NewestSaveFileTest, AFolderWithoutSavesOrNoFolderAtAllGivesNone) {
  testing::TempFolder folder;
  EXPECT_EQ(UsageExample::NewestSaveFileOfDirectory(folder.String()), std::nullopt);
  WriteAged(folder.Path() / "notes.txt", 1);
  EXPECT_EQ(UsageExample::NewestSaveFileOfDirectory(folder.String()), std::nullopt);
  EXPECT_EQ(UsageExample::NewestSaveFileOfDirectory((folder.Path() / "missing").string()), std::nullopt);
}

}  // namespace
}  // namespace quillow
