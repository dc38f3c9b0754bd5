// The save system's slots: saves outside them, what is listed, the pictures beside the saves, deleting.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/render/Texture.h"
#include "tests/platform/framework/SaveSystemTestSupport.h"

namespace quillow {
namespace {

using testing::FilesDirectlyIn;
using testing::ReadText;
using testing::SaveSystemTest;
using testing::WriteText;
namespace fs = std::filesystem;

// Slots run from 0 to maxSaves - 1: a save outside them is refused with a warning and leaves no
// file; the last slot works.
TEST_F(SaveSystemTest, ASaveOutsideTheSlotsIsRefusedWithAWarningAndNoFile) {
  BuildGame();
  fw().Settings().maxSaves = 5;
  struct Case {
    int saveID;
    bool saved;
  };
  // The values stand on both sides of each limit: -1 and 0 at the lower end, 4 and 5 at the upper,
  // and 6 a step beyond.
  for (const Case c : {Case{-1, false}, Case{5, false}, Case{6, false}, Case{4, true}, Case{0, true}}) {
    SCOPED_TRACE(c.saveID);
    fw().Log().Clear();
    EXPECT_EQ(fw().Saves().SaveGame(c.saveID), c.saved);
    // The autosave in slot 0 is written in the background, so its file may not be there when
    // SaveGame returns.
    StepFrames(2);
    const std::string warning = "Cannot save to slot " + std::to_string(c.saveID) + ": slots run from 0 to 4";
    // Type and full text are compared, so an error or a message about another slot does not count.
    // The log was cleared for this case, so an earlier warning cannot either.
    const bool warned = std::any_of(fw().Log().Entries().begin(), fw().Log().Entries().end(), [&](const LogEntry& e) {
      return e.type == LogType::Warning && e.message == warning;
    });
    EXPECT_EQ(warned, !c.saved);
    EXPECT_EQ(fs::exists(Data() / ("Quillow_" + std::to_string(c.saveID) + ".save")), c.saved);
  }
  // An exact list also shows that a refused save left nothing under some other name.
  EXPECT_EQ(FilesDirectlyIn(Data()), (std::vector<std::string>{"Quillow_0.save", "Quillow_4.save"}));
}

TEST_F(SaveSystemTest, TheFoundSavesAreListedBySlotWithTheAutosaveFirst) {
  // With no time display the labels stay bare, so they can be compared as whole texts.
  fw().Settings().saveTimeDisplay = SaveTimeDisplay::None;
  fw().Settings().maxSaves = 5;
  // The files are written out of order to show the sorting, and slot 7 lies beyond the five slots
  // and must be left out. "x" is no save, so the listing cannot depend on readable contents.
  for (int id : {3, 0, 1, 7}) WriteText(Data() / ("Quillow_" + std::to_string(id) + ".save"), "x");
  fw().Saves().GatherSaveFiles();
  const auto& found = fw().Saves().FoundSaveFiles();
  ASSERT_EQ(found.size(), 3u);
  const std::pair<int, const char*> expected[] = {{0, "Autosave"}, {1, "Save 1"}, {3, "Save 3"}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(found[i].saveID, expected[i].first);
    EXPECT_EQ(found[i].label, expected[i].second);
    EXPECT_EQ(found[i].isAutoSave, i == 0);
    EXPECT_EQ(found[i].fileName, (Data() / ("Quillow_" + std::to_string(expected[i].first) + ".save")).string());
    EXPECT_GT(found[i].updatedTime, 0);
  }
  // With no slots even the autosave goes unlisted, though its file is still on disk.
  fw().Settings().maxSaves = 0;
  fw().Saves().GatherSaveFiles();
  EXPECT_TRUE(fw().Saves().FoundSaveFiles().empty());
}

TEST_F(SaveSystemTest, WithScreenshotsOnASaveWritesItsPictureBesideIt) {
  BuildGame();
  fw().Settings().takeSaveScreenshots = true;
  fw().Saves().SaveGame(1);
  EXPECT_FALSE(fs::exists(Data() / "Quillow_1.jpg")) << "no picture without a screenshot source";

  fw().Saves().SetScreenshotSource([] {
    auto shot = std::make_shared<Texture>(8, 8);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) shot->SetPixel(x, y, {200, 100, 50, 255});
    return shot;
  });
  fw().Saves().SaveGame(1);
  const std::string jpeg = ReadText(Data() / "Quillow_1.jpg");
  ASSERT_GE(jpeg.size(), 2u);
  // A JPEG starts with the bytes FF D8. The cast is needed because char may be signed, and 0xFF
  // would then compare as -1.
  EXPECT_EQ(static_cast<unsigned char>(jpeg[0]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(jpeg[1]), 0xD8);
  ASSERT_NE(fw().Saves().FindSaveFile(1), nullptr);
  // The list entry must name the picture after the save alone, without a separate call to gather
  // the files.
  EXPECT_EQ(fw().Saves().FindSaveFile(1)->screenshotFilename, (Data() / "Quillow_1.jpg").string());
}

TEST_F(SaveSystemTest, DeletingASaveRemovesItsFileAndPicture) {
  BuildGame();
  fw().Settings().takeSaveScreenshots = true;
  fw().Saves().SetScreenshotSource([] { return std::make_shared<Texture>(4, 4); });
  fw().Saves().SaveGame(2);
  // Without this check, a picture that was never written would pass for one that was deleted.
  ASSERT_TRUE(fs::exists(Data() / "Quillow_2.jpg"));
  EXPECT_TRUE(fw().Saves().DeleteSave(2));
  EXPECT_FALSE(fs::exists(Data() / "Quillow_2.save"));
  EXPECT_FALSE(fs::exists(Data() / "Quillow_2.jpg"));
  // The list is brought up to date by the deletion itself, so no stale entry is left to load from.
  EXPECT_EQ(fw().Saves().FindSaveFile(2), nullptr);
  EXPECT_TRUE(fw().Log().Contains("File deleted: " + (Data() / "Quillow_2.save").string()));
  // Nothing is left in the slot, so a second deletion reports false.
  EXPECT_FALSE(fw().Saves().DeleteSave(2));
}

}  // namespace
}  // namespace quillow
