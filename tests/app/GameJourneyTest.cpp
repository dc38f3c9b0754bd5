// The whole game played by autoplay: from the title to the credits and back on several seeds,
// and from a save made in any room (loaded with the title's Continue) on to the credits.
// (Every built-in scene, the game included, is also recorded and replayed to its digest in
// RecordReplayTest.)
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/AutoplayRunner.h"
#include "app/QuillowProgram.h"
#include "app/scenes/DemoScenes.h"
#include "game/rooms/GameRoomNames.h"
#include "game/rooms/GameRoomServices.h"
#include "game/rooms/GameRooms.h"
#include "platform/framework/Framework.h"
#include "platform/host/headless/HeadlessHost.h"
#include "tests/support/TempFolder.h"

namespace quillow::app {
namespace {

using namespace quillow::rooms;

class GameJourneyTest : public ::testing::TestWithParam<int> {};

TEST_P(GameJourneyTest, TheGameIsPlayedFromTheTitleToTheCreditsAndBack) {
  quillow::testing::TempFolder folder;
  const auto snapshots = folder.Path() / "snapshots";
  std::ostringstream out;
  std::ostringstream err;
  const int code = RunQuillow({"autoplay", "game", "--seed", std::to_string(GetParam()), "--data-dir",
                               (folder.Path() / "data").string(), "--snapshots", snapshots.string()},
                              out, err);
  EXPECT_EQ(code, 0) << out.str() << err.str();
  EXPECT_NE(out.str().find("game         solved"), std::string::npos) << out.str();
  // A hand save and the autosave were written; every room left its picture.
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "data" / "Quillow_1.save"));
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "data" / "Quillow_0.save"));
  for (const char* shot :
       {"title", "study", "greenhouse", "engine-room", "buffer", "observatory", "credits", "the-end"})
    EXPECT_TRUE(std::filesystem::exists(snapshots / (std::string("game-") + shot + ".png"))) << shot;
}

INSTANTIATE_TEST_SUITE_P(Seeds, GameJourneyTest, ::testing::Values(3, 11, 17),
                         [](const ::testing::TestParamInfo<int>& info) { return "seed" + std::to_string(info.param); });

TEST(GameCommandTest, PlayWithoutASceneIsTheGame) {
  std::string error;
  const auto options = ParseCommandLine({"play"}, error);
  ASSERT_TRUE(options.has_value()) << error;
  EXPECT_EQ(options->command, "play");
  EXPECT_TRUE(options->scenes.empty());
  std::ostringstream out, err;
  RunQuillow({"scenes"}, out, err);
  EXPECT_NE(out.str().find("game "), std::string::npos) << out.str();
}

TEST(GameJourneyFromSaveTest, FromASaveMadeInAnyRoomTheGameIsPlayedOnToTheCredits) {
  const std::vector<const char*> rooms{STUDY, GREENHOUSE1, ENGINE_ROOM, BUFFER_STREAM, OBSERVATORY};
  for (std::size_t i = 0; i < rooms.size(); ++i) {
    SCOPED_TRACE(rooms[i]);
    quillow::testing::TempFolder folder;
    AppOptions options;
    options.command = "autoplay";
    options.dataDir = folder.String();
    {
      // A run that reached this room, the puzzles before it solved, saved by hand on entry.
      HeadlessHost host(MakeWorldConfig(options, folder.String()));
      World& world = host.GetWorld();
      GameRoomServices services;
      services.bugReporter = [](World&) {
        BugReporterSettings settings;
        settings.trelloUrl = "http://127.0.0.1:9";
        return settings;
      };
      GameRooms::Register(world, services);
      Framework& fw = world.Get<Framework>();
      for (std::size_t solved = 0; solved < i; ++solved)
        fw.Variables().SetBool(SLIDE_SOLVED + static_cast<int>(solved), true);
      fw.ChangeScene(rooms[i]);
      ASSERT_TRUE(host.StepUntil([&] { return world.ActiveSceneName() == rooms[i]; }, 30));
      host.StepFrames(10);
      ASSERT_TRUE(fw.Saves().SaveGame(1));
    }
    const std::vector<DemoScene> fromSave{{"game", "", MakeGameScene().build, AutoplayGameFromSave}};
    AutoplayRunner runner(fromSave, options, folder.String());
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_TRUE(runner.Run({"game"}, out, err));
    EXPECT_TRUE(runner.AllSolved()) << out.str() << err.str();
  }
}

}  // namespace
}  // namespace quillow::app
