// The game's save-file handler: file-system errors stopped at its boundary, the console back ends
// skipping by memory, and the back end chosen per platform.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/save/OptionsFileHandlerMediator.h"
#include "game/save/SaveDataHandlerSwitch.h"
#include "game/save/SaveDataHandlerTest.h"
#include "game/save/SaveDataHandlerXBox.h"
#include "tests/game/save/MediatorTestSupport.h"

namespace quillow {
namespace {

namespace fs = std::filesystem;
using testing::MediatorTest;
using testing::ReadText;
using testing::WriteText;

TEST_F(MediatorTest, FileSystemErrorsAreLoggedAndAnsweredAsFailure) {
  // A folder where save 2's file belongs: the write cannot happen.
  fs::create_directories(Data() / "Quillow_2.save");
  mediator->Save(Record(2), "text");
  EXPECT_TRUE(LogContains("Could not save " + SavePath("Quillow_2.save") + ": "));
  EXPECT_TRUE(fw().Log().Contains("Saving to slot 2 failed"));
  EXPECT_EQ(mediator->previousSaveID, -1);

  mediator->Load(Record(2, SavePath("Quillow_2.save")), true);
  EXPECT_TRUE(LogContains("Could not read " + SavePath("Quillow_2.save")));
  EXPECT_FALSE(fw().Saves().IsLoading());

  EXPECT_FALSE(fw().Saves().SaveGame(2)) << "the framework hears of the failure from its own call too";

  // Once the way is clear the same save is written: the failure was not remembered as done.
  fs::remove(Data() / "Quillow_2.save");
  mediator->Save(Record(2), "text");
  EXPECT_EQ(ReadText(SavePath("Quillow_2.save")), "text");
  EXPECT_TRUE(fw().Log().Contains("Saved the game to slot 2"));
  EXPECT_TRUE(fw().Saves().SaveGame(3));
  EXPECT_TRUE(fw().Saves().SaveGame(3)) << "an identical repeat that is skipped is no failure";
}

// The console forms hold no files, so there is nothing to read back: an identical repeat of the
// last save or options write is skipped on the remembered text alone.
TEST_F(MediatorTest, OnTheConsoleBackEndsAnIdenticalRepeatIsSkippedByMemory) {
  for (const TargetPlatform platform : {TargetPlatform::Switch, TargetPlatform::Xbox}) {
    SCOPED_TRACE(TargetPlatformName(platform));
    NewWorld(ConfigFor(platform));
    Install();
    mediator->Save(Record(1), "text A");
    mediator->Save(Record(1), "text A");
    EXPECT_EQ(fw().Log().Count("Saved the game to slot 1"), 1u) << "the repeat is neither stored nor told";
    mediator->Save(Record(1), "text B");
    EXPECT_EQ(fw().Log().Count("Saved the game to slot 1"), 2u) << "a different text is stored";

    OptionsFileHandlerMediator options(fw());
    options.SaveOptions(0, "{\"language\":2}", false);
    options.SaveOptions(0, "{\"language\":2}", false);
    EXPECT_EQ(fw().Log().Count("'Tavo_Quillow_0' saved"), 1u);
    options.SaveOptions(1, "{\"language\":2}", false);
    EXPECT_EQ(fw().Log().Count("'Tavo_Quillow_1' saved"), 1u) << "another profile is stored";
  }
  // The Switch form logs every store it is handed: the repeats never reached it.
  EXPECT_EQ(world().Log().Count("save "), 0u) << "the Xbox form logs nothing";
  NewWorld(ConfigFor(TargetPlatform::Switch));
  Install();
  mediator->Save(Record(1), "text A");
  mediator->Save(Record(1), "text A");
  EXPECT_EQ(world().Log().Count(" text A"), 1u);
}

struct PlatformCase {
  TargetPlatform platform;
  const char* backEnd;  // "" for none
};

std::string BackEndName(ISaveDataHandlerInterface* backEnd) {
  if (dynamic_cast<SaveDataHandlerTest*>(backEnd)) return "files";
  if (dynamic_cast<SaveDataHandlerSwitch*>(backEnd)) return "switch";
  if (dynamic_cast<SaveDataHandlerXBox*>(backEnd)) return "xbox";
  return "";
}

TEST_F(MediatorTest, TheBackEndIsChosenOncePerRunByTargetPlatform) {
  const PlatformCase cases[] = {
      {TargetPlatform::Switch, "switch"}, {TargetPlatform::Xbox, "xbox"}, {TargetPlatform::Desktop, "files"},
      {TargetPlatform::MacOS, "files"},   {TargetPlatform::Android, ""},  {TargetPlatform::Amazon, ""},
      {TargetPlatform::IOS, ""},          {TargetPlatform::TvOS, ""},
  };
  for (const PlatformCase& c : cases) {
    SCOPED_TRACE(TargetPlatformName(c.platform));
    NewWorld(ConfigFor(c.platform));
    EXPECT_FALSE(SaveFileHandlerMediator::initialized());
    ISaveDataHandlerInterface* chosen = SaveFileHandlerMediator::GetSaveDataHandlerInterface();
    EXPECT_TRUE(SaveFileHandlerMediator::initialized());
    EXPECT_EQ(BackEndName(chosen), c.backEnd);
    SaveFileHandlerMediator::DefineTheInterface();
    EXPECT_EQ(SaveFileHandlerMediator::GetSaveDataHandlerInterface(), chosen);
  }
}

TEST_F(MediatorTest, WithoutABackEndNothingIsListedAndASaveReportsFailure) {
  NewWorld(ConfigFor(TargetPlatform::Android));
  Install();
  WriteText(Data() / "Quillow_0.save", "x");
  EXPECT_TRUE(mediator->GatherSaveFiles(0).empty());
  mediator->Save(Record(1), "text");
  EXPECT_FALSE(fs::exists(Data() / "Quillow_1.save"));
  EXPECT_TRUE(fw().Log().Contains("Saving to slot 1 failed"));
}

}  // namespace
}  // namespace quillow
