// The save system: saves loaded back, the serialiser, and the autosave copied over the last save.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/framework/actions/ActionChangeScene.h"
#include "platform/framework/actions/ActionSaveOrLoad.h"
#include "tests/platform/framework/SaveSystemTestSupport.h"

namespace quillow {
namespace {

using testing::ReadText;
using testing::SaveSystemTest;
using testing::WriteText;
namespace fs = std::filesystem;

// Saves a small game, changes it, loads it back and compares, then tests the serialiser alone and
// the copying of the autosave over the last save. A load has two stages: LoadGame reads the file
// and asks for the scene, and the saved state is applied once that scene is in, during the next
// StepFrames. A save is one text of two JSON parts, main data and scene data, with "||" between
// them; JoinFile builds it and ParseFile takes it apart. Slot 0 is written in the background, so
// tests that read its file call GatherSaveFiles first, which waits for it.
TEST_F(SaveSystemTest, ASaveLoadedBackRestoresThePlayerAndTheGameState) {
  BuildGame();
  // Item 2 goes in before item 1, so the check for Map and then Key also shows that the order of
  // picking up is kept.
  fw().Inventory().Add(2);
  fw().Inventory().Add(1);
  fw().Variables().SetBool(5, true);
  // The text contains the separator of the file, so a split in the wrong place would damage this
  // save.
  fw().Variables().SetString(6, "a || b");
  world().Find("Door")->GetComponent<Hotspot>()->SetEnabled(false);

  ASSERT_TRUE(fw().Saves().SaveGame(1));
  ASSERT_TRUE(fs::is_regular_file(Data() / "Quillow_1.save"));
  EXPECT_EQ(fw().Options().Data()->lastSaveID, 1);

  // The player moves on; the save brings everything back.
  world().LoadSceneNow("Greenhouse1");
  fw().Inventory().PlayerItems().clear();
  fw().Variables().SetBool(5, false);
  events.clear();

  ASSERT_TRUE(fw().Saves().LoadGame(1));
  // Straight after LoadGame only the announcement has gone out; the scene and the end of loading
  // follow in the next frame.
  EXPECT_EQ(events, std::vector<std::string>{"before load"});
  StepFrames(1);
  EXPECT_EQ(world().ActiveSceneName(), "Study");
  EXPECT_EQ(events, (std::vector<std::string>{"before load", "scene (loading)", "finished loading"}));
  EXPECT_EQ(player->Position(), Vector3(3, 0, 4));
  ASSERT_EQ(fw().Inventory().PlayerItems().size(), 2u);
  EXPECT_EQ(fw().Inventory().PlayerItems()[0]->label, "Map");
  EXPECT_EQ(fw().Inventory().PlayerItems()[1]->label, "Key");
  EXPECT_TRUE(fw().Variables().GetBool(5));
  EXPECT_EQ(fw().Variables().GetString(6), "a || b");
  // The Door of the rebuilt room is a new object, so its disabled state must be applied after the
  // scene has been built.
  EXPECT_FALSE(world().Find("Door")->GetComponent<Hotspot>()->Enabled());
  EXPECT_TRUE(fw().Log().Contains("File read: " + (Data() / "Quillow_1.save").string()));
}

TEST_F(SaveSystemTest, ALoadOvertakenByAnotherSceneChangeIsDroppedNotAppliedLater) {
  BuildGame();
  // Variable 3 tells the two states apart: 1 is in the save, and 2 is set later, while the player
  // goes on.
  fw().Variables().SetInt(3, 1);
  ASSERT_TRUE(fw().Saves().SaveGame(1));
  world().LoadSceneNow("Greenhouse1");

  // The save is asked for, and in the same frame the list moves on to another room.
  auto list = std::make_shared<ActionListAsset>("Load then leave");
  list->Add<ActionSaveOrLoad>(ActionSaveOrLoad::Mode::Load, 1);
  // Runs in the same frame as the load, so its scene change takes the place of the one the load
  // had asked for.
  list->Add<ActionChangeScene>("Greenhouse1");
  fw().ActionLists().Run(list);
  StepFrames(1);
  EXPECT_EQ(world().ActiveSceneName(), "Greenhouse1");
  // The load must be given up here. If it kept waiting for Study, the later walk into that room
  // would complete it.
  EXPECT_FALSE(fw().Saves().IsLoading());

  // The player plays on and walks into the saved room: the old save must not roll the game back.
  fw().Variables().SetInt(3, 2);
  player->GetTransform().SetPosition({7, 0, 7});
  fw().ChangeScene("Study");
  StepFrames(1);
  EXPECT_EQ(world().ActiveSceneName(), "Study");
  // A late load would have put the saved 1 back.
  EXPECT_EQ(fw().Variables().GetInt(3), 2);
  EXPECT_FALSE(fw().Log().Contains("Finished loading the save game"));
  EXPECT_TRUE(fw().Log().Contains("nothing was loaded"));
}

TEST_F(SaveSystemTest, TheFileHoldsThePlayerEntriesBeforeTheSeparatorForTheSerialiser) {
  BuildGame();
  fw().Variables().SetString(1, "pipes | and || more");
  fw().Saves().SaveGame(0);
  fw().Saves().GatherSaveFiles();  // the list waits for the autosave's background write
  const std::string text = ReadText(Data() / "Quillow_0.save");
  // The first "||" has to be the real separator although variable 1 contains one too, so the text
  // of a variable must not appear raw in the main data. The parse below would fail on a part cut
  // too early.
  const std::size_t cut = text.find("||");
  ASSERT_NE(cut, std::string::npos);

  std::string error;
  auto data = SaveSerializer::DeserializeSaveData(text.substr(0, cut), &error);
  ASSERT_TRUE(data) << error;
  EXPECT_EQ(data->mainData.currentPlayerID, 0);
  ASSERT_EQ(data->playerData.size(), 1u);
  EXPECT_EQ(data->playerData[0].playerID, 0);
  EXPECT_EQ(data->playerData[0].currentScene, 1);
  EXPECT_EQ(data->playerData[0].currentSceneName, "Study");
  // at throws if variable 1 is missing and get throws if it is not a string, so a wrong type fails
  // the test as surely as a wrong text.
  EXPECT_EQ(fw().Variables().GetString(1), std::get<std::string>(data->mainData.globalVariables.at(1)));
}

TEST_F(SaveSystemTest, TheSerialiserGivesBackThePlayerEntriesItWasGiven) {
  SaveData data;
  data.mainData.currentPlayerID = 2;
  // One variable of each type, as the type must survive along with the value. The float 0.5, like
  // the 0.25 in the position below, is exact in binary, so plain equality is enough.
  data.mainData.globalVariables = {{0, true}, {1, 7}, {2, 0.5f}, {3, std::string("say \"hi\" || bye")}};
  // The IDs 0 and 2 leave a gap, and the second player carries nothing, so neither the place in
  // the list nor a filled inventory may be taken for granted.
  data.playerData = {{0, 2, "Greenhouse1", {1, 2, 3}, {4, 5}}, {2, 1, "Study", {-1, 0, 0.25f}, {}}};
  SceneData scene{"Study", {{"Door", false}, {"Window", true}}};

  auto parts = SaveSerializer::ParseFile(SaveSerializer::JoinFile(data, scene));
  ASSERT_TRUE(parts);
  EXPECT_EQ(parts->saveData.mainData.currentPlayerID, 2);
  EXPECT_EQ(parts->saveData.mainData.globalVariables, data.mainData.globalVariables);
  ASSERT_EQ(parts->saveData.playerData.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const PlayerData& got = parts->saveData.playerData[i];
    const PlayerData& want = data.playerData[i];
    EXPECT_EQ(got.playerID, want.playerID);
    EXPECT_EQ(got.currentScene, want.currentScene);
    EXPECT_EQ(got.currentSceneName, want.currentSceneName);
    EXPECT_EQ(got.position, want.position);
    EXPECT_EQ(got.inventory, want.inventory);
  }
  EXPECT_EQ(parts->sceneData.hotspots, scene.hotspots);
}

TEST_F(SaveSystemTest, TheAutosaveCanBeCopiedOverTheLastSaveButOnlyWhenItIsASave) {
  struct Case {
    const char* name;
    std::function<void(const fs::path& autosave, const std::string& good)> spoil;  // null: keep it
    bool copied;
  };
  const Case cases[] = {
      {"AGoodAutosave", nullptr, true},
      {"AnEmptyAutosave", [](const fs::path& autosave, const std::string&) { WriteText(autosave, ""); }, false},
      {"AnAutosaveCutShort",
       [](const fs::path& autosave, const std::string& good) { WriteText(autosave, good.substr(0, good.size() / 2)); },
       false},
      {"AnAutosaveThatIsNoSave",
       [](const fs::path& autosave, const std::string&) { WriteText(autosave, "\x89PNG||garbage"); }, false},
      {"AFolderWhereTheAutosaveWas",
       [](const fs::path& autosave, const std::string&) {
         fs::remove(autosave);
         fs::create_directory(autosave);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewWorld();
    BuildGame();
    fw().Saves().SaveGame(2);
    // The two saves must differ, or a copy could not be told from an untouched file.
    player->GetTransform().SetPosition({1, 0, 1});
    fw().Saves().SaveGame(0);
    fw().Saves().GatherSaveFiles();  // the list waits for the autosave's background write
    // Both files are read before the spoiling, so good still holds the whole autosave for the case
    // that cuts it in half.
    const std::string good = ReadText(Data() / "Quillow_0.save");
    const std::string last = ReadText(Data() / "Quillow_2.save");
    if (c.spoil) c.spoil(Data() / "Quillow_0.save", good);
    // Names the slot to be overwritten, whatever the autosave just made has left there.
    fw().Options().Data()->lastSaveID = 2;
    fw().Log().Clear();

    fw().Saves().SaveFileHandler().DuplicateAutosaveToSave();
    // Exactly one of two outcomes is accepted, the whole autosave or the old save byte for byte,
    // so a partial copy fails.
    EXPECT_EQ(ReadText(Data() / "Quillow_2.save"), c.copied ? good : last);
    EXPECT_EQ(fw().Log().Contains("is kept as it is"), !c.copied);
    // The last case leaves a folder here and the others a file; remove_all clears both, so the
    // next autosave finds its path free.
    fs::remove_all(Data() / "Quillow_0.save");
  }
}

}  // namespace
}  // namespace quillow
