// The framework's own handler writes the autosave (and its picture) in the background: the
// report comes in the next frame, in the order asked, and nothing that waits on the saves misses
// one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/framework/SaveFileHandler.h"
#include "platform/render/Texture.h"
#include "tests/platform/framework/SaveSystemTestSupport.h"

namespace quillow {
namespace {

using testing::ReadText;
namespace fs = std::filesystem;

class BackgroundSave : public testing::SaveSystemTest {
 protected:
  void SetUp() override {
    // The game is built before subscribing, so the subscription is made on the world the tests go
    // on to use.
    BuildGame();
    saved = fw().Events().FinishSaving.Subscribe([this](int saveID, bool written) {
      reports.push_back({saveID, written});
    });
  }
  // The cast to a reference throws if a different handler is installed, so a test stops there
  // instead of checking the wrong one.
  SaveFileHandler& handler() { return dynamic_cast<SaveFileHandler&>(fw().Saves().SaveFileHandler()); }

  std::vector<std::pair<int, bool>> reports;
  Subscription saved;
};

TEST_F(BackgroundSave, TheAutosaveIsReportedAtTheStartOfTheNextFrameWithItsPictureBesideIt) {
  fw().Settings().takeSaveScreenshots = true;
  fw().Saves().SetScreenshotSource([] { return std::make_shared<Texture>(4, 4); });
  fw().Variables().SetInt(5, 9);
  // Taken before the save is asked for and compared with the file later, so no variable may change
  // in between.
  const std::string text = fw().Saves().CreateSaveText();
  // True means only that the save was accepted. Whether it was written is told by the report in
  // the next frame.
  ASSERT_TRUE(fw().Saves().SaveGame(0));
  EXPECT_TRUE(reports.empty());
  EXPECT_TRUE(handler().HasBackgroundWrites());
  StepFrames(1);
  EXPECT_EQ(reports, (std::vector<std::pair<int, bool>>{{0, true}}));
  EXPECT_FALSE(handler().HasBackgroundWrites());
  EXPECT_EQ(ReadText(Data() / "Quillow_0.save"), text);
  EXPECT_TRUE(fs::is_regular_file(Data() / "Quillow_0.jpg"));
  ASSERT_NE(fw().Saves().FindSaveFile(0), nullptr);  // the list was gathered with the report
  EXPECT_EQ(fw().Options().Data()->lastSaveID, 0);
}

TEST_F(BackgroundSave, ALoadInTheSameFrameReadsTheSaveJustAsked) {
  fw().Variables().SetInt(5, 9);
  ASSERT_TRUE(fw().Saves().SaveGame(0));
  // Clears the value in memory, so the 9 checked at the end can only have come from the file.
  fw().Variables().SetInt(5, 0);
  // The load has to wait for the write still pending from the line above, or it would find no save
  // or an older one.
  ASSERT_TRUE(fw().Saves().LoadGame(0));
  StepFrames(2);
  EXPECT_EQ(fw().Variables().GetInt(5), 9);
  EXPECT_EQ(reports, (std::vector<std::pair<int, bool>>{{0, true}}));
}

TEST_F(BackgroundSave, SavesInARowAreWrittenAndReportedInTheOrderAsked) {
  std::string last;
  for (int value : {1, 2, 3}) {
    // Each save holds a different value, so the file's text shows which of the three was written
    // last.
    fw().Variables().SetInt(5, value);
    last = fw().Saves().CreateSaveText();
    ASSERT_TRUE(fw().Saves().SaveGame(0));
  }
  ASSERT_TRUE(fw().Saves().SaveGame(2));  // written in the call, after the autosaves before it
  // No frame has been stepped: the direct save to slot 2 first finishes and reports the three
  // waiting autosaves, then itself.
  EXPECT_EQ(reports, (std::vector<std::pair<int, bool>>{{0, true}, {0, true}, {0, true}, {2, true}}));
  EXPECT_EQ(ReadText(Data() / "Quillow_0.save"), last);
  EXPECT_EQ(fw().Options().Data()->lastSaveID, 2);
}

TEST_F(BackgroundSave, AFailedBackgroundWriteIsReportedAsFailedWithItsReason) {
  // A file cannot replace this folder, which makes the write fail after SaveGame has already
  // returned true.
  fs::create_directories(Data() / "Quillow_0.save");  // a folder where the file belongs
  ASSERT_TRUE(fw().Saves().SaveGame(0));              // the answer comes later
  StepFrames(1);
  EXPECT_EQ(reports, (std::vector<std::pair<int, bool>>{{0, false}}));
  EXPECT_TRUE(fw().Log().Contains("Could not write " + (Data() / "Quillow_0.save").string() + ": "));
  EXPECT_TRUE(fw().Log().Contains("Saving to slot 0 failed"));
  EXPECT_FALSE(fw().Log().Contains("Saved the game to slot 0"));
}

TEST_F(BackgroundSave, AWorldEndedWithAWritePendingLeavesTheFileWhole) {
  // 5000 texts of 64 characters add 320,000 characters to the save, so that the write takes long
  // enough to be still pending when the world ends.
  for (int id = 100; id < 5100; ++id) fw().Variables().SetString(id, std::string(64, 'x'));
  const std::string text = fw().Saves().CreateSaveText();
  ASSERT_TRUE(fw().Saves().SaveGame(0));
  EXPECT_TRUE(handler().HasBackgroundWrites());
  // Let go before NewWorld replaces the world whose event it listens to.
  saved = Subscription();
  NewWorld();
  // Read without stepping a frame, so ending the old world must itself have waited for the write.
  EXPECT_EQ(ReadText(Data() / "Quillow_0.save"), text);
  const fs::path staging = Data() / "staging";
  // The folder may be gone or empty; a file left in it would be a write that did not reach its
  // final place.
  EXPECT_TRUE(!fs::exists(staging) || fs::is_empty(staging));
}

}  // namespace
}  // namespace quillow
