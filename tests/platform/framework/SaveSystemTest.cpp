#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>

#include <unistd.h>

#include "platform/core/FileIO.h"
#include "platform/framework/actions/ActionChangeScene.h"
#include "platform/framework/actions/ActionSaveOrLoad.h"
#include "platform/render/Texture.h"
#include "tests/platform/framework/FrameworkTestSupport.h"

namespace quillow {
namespace {

namespace fs = std::filesystem;

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

std::string ReadText(const fs::path& path) { return ReadWholeFile(path).value_or("<missing>"); }

std::vector<std::string> FilesDirectlyIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A save of the study with the given main-data fields, player fields and inventory.
std::string StudySave(const std::string& mainFields, const std::string& playerFields, const std::string& inventory) {
  std::string player = playerFields;
  if (player.find("currentScene\"") == std::string::npos) player += ",\"currentScene\":1";
  return "{\"mainData\":{" + mainFields + "},\"playerData\":[{" + player +
         ",\"currentSceneName\":\"Study\",\"position\":[1,0,1],\"inventory\":" + inventory +
         "}]}||{\"sceneName\":\"Study\"}";
}

class SaveSystemTest : public testing::FrameworkFixture {
 protected:
  Character* player = nullptr;
  int studyBuilds = 0;
  std::vector<std::string> events;
  Subscription beforeLoad, afterScene, finished;

  fs::path Data() const { return dataFolder().Path(); }

  // "Study": the player at (3, 0, 4), a door hotspot; "Greenhouse1": the player at the origin.
  void BuildGame() {
    fw().Settings().scenesInBuild = {"Loading", "Study", "Greenhouse1"};
    fw().Settings().saveTimeDisplay = SaveTimeDisplay::None;
    fw().Inventory().DefineItem(1, "Key");
    fw().Inventory().DefineItem(2, "Map");
    world().RegisterScene("Study", [this](World& w) {
      ++studyBuilds;
      player = &w.CreateObject("Player").AddComponent<Character>();
      player->isPlayer = true;
      player->GetTransform().SetPosition({3, 0, 4});
      w.CreateObject("Door").AddComponent<Hotspot>();
    });
    world().RegisterScene("Greenhouse1", [this](World& w) {
      player = &w.CreateObject("Player").AddComponent<Character>();
      player->isPlayer = true;
    });
    world().LoadSceneNow("Study");
    beforeLoad = fw().Events().BeforeLoad.Subscribe([this] { events.push_back("before load"); });
    afterScene = fw().Events().AfterSceneChange.Subscribe(
        [this](bool loading) { events.push_back(loading ? "scene (loading)" : "scene"); });
    finished = fw().Events().FinishLoading.Subscribe([this] { events.push_back("finished loading"); });
  }
};

TEST_F(SaveSystemTest, ASaveLoadedBackRestoresThePlayerAndTheGameState) {
  BuildGame();
  fw().Inventory().Add(2);
  fw().Inventory().Add(1);
  fw().Variables().SetBool(5, true);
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
  EXPECT_FALSE(world().Find("Door")->GetComponent<Hotspot>()->Enabled());
  EXPECT_TRUE(fw().Log().Contains("File read: " + (Data() / "Quillow_1.save").string()));
}

TEST_F(SaveSystemTest, ALoadOvertakenByAnotherSceneChangeIsDroppedNotAppliedLater) {
  BuildGame();
  fw().Variables().SetInt(3, 1);
  ASSERT_TRUE(fw().Saves().SaveGame(1));
  world().LoadSceneNow("Greenhouse1");

  // The save is asked for, and in the same frame the list moves on to another room.
  auto list = std::make_shared<ActionListAsset>("Load then leave");
  list->Add<ActionSaveOrLoad>(ActionSaveOrLoad::Mode::Load, 1);
  list->Add<ActionChangeScene>("Greenhouse1");
  fw().ActionLists().Run(list);
  StepFrames(1);
  EXPECT_EQ(world().ActiveSceneName(), "Greenhouse1");
  EXPECT_FALSE(fw().Saves().IsLoading());

  // The player plays on and walks into the saved room: the old save must not roll the game back.
  fw().Variables().SetInt(3, 2);
  player->GetTransform().SetPosition({7, 0, 7});
  fw().ChangeScene("Study");
  StepFrames(1);
  EXPECT_EQ(world().ActiveSceneName(), "Study");
  EXPECT_EQ(fw().Variables().GetInt(3), 2);
  EXPECT_FALSE(fw().Log().Contains("Finished loading the save game"));
  EXPECT_TRUE(fw().Log().Contains("nothing was loaded"));
}

TEST_F(SaveSystemTest, TheFileHoldsThePlayerEntriesBeforeTheSeparatorForTheSerialiser) {
  BuildGame();
  fw().Variables().SetString(1, "pipes | and || more");
  fw().Saves().SaveGame(0);
  const std::string text = ReadText(Data() / "Quillow_0.save");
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
  EXPECT_EQ(fw().Variables().GetString(1), std::get<std::string>(data->mainData.globalVariables.at(1)));
}

TEST_F(SaveSystemTest, TheSerialiserGivesBackThePlayerEntriesItWasGiven) {
  SaveData data;
  data.mainData.currentPlayerID = 2;
  data.mainData.globalVariables = {{0, true}, {1, 7}, {2, 0.5f}, {3, std::string("say \"hi\" || bye")}};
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

TEST_F(SaveSystemTest, AFileThatIsCutShortEmptyOrNotJsonLoadsNothing) {
  BuildGame();
  fw().Saves().SaveGame(0);
  const std::string good = ReadText(Data() / "Quillow_0.save");
  const std::size_t cut = good.find("||");
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"Empty", ""},
      {"NotJson", "this is not a save game"},
      {"CutInTheMainData", good.substr(0, cut / 2)},
      {"CutJustBeforeTheSeparator", good.substr(0, cut)},
      {"CutInTheSceneData", good.substr(0, cut + 2 + (good.size() - cut - 2) / 2)},
      {"JsonOfAnotherShape", "{\"level\":3}||{\"sceneName\":\"Study\"}"},
      {"WrongTypes", "{\"mainData\":{\"currentPlayerID\":\"zero\"},\"playerData\":[]}||{\"sceneName\":\"Study\"}"},
      {"AnArray", "[1,2,3]||[]"},
      {"UnknownScene",
       "{\"mainData\":{\"currentPlayerID\":0},\"playerData\":[{\"playerID\":0,\"currentScene\":9,"
       "\"currentSceneName\":\"Attic\"}]}||{\"sceneName\":\"Attic\"}"},
      // Numbers that no int or float of the game can hold: a file we never wrote.
      {"PlayerIDBeyondAnyInt", StudySave("\"currentPlayerID\":1e300", "\"playerID\":0", "[]")},
      {"PlayerIDBeyondInt32", StudySave("\"currentPlayerID\":0", "\"playerID\":4294967296", "[]")},
      {"SceneNumberNotWhole", StudySave("\"currentPlayerID\":0", "\"playerID\":0,\"currentScene\":1.5", "[]")},
      {"ItemIDBeyondInt", StudySave("\"currentPlayerID\":0", "\"playerID\":0", "[4294967297]")},
      {"ANumberBuriedDeepInLists",
       StudySave("\"currentPlayerID\":" + std::string(200000, '[') + "0" + std::string(200000, ']'), "\"playerID\":0",
                 "[]")},
      {"FloatVariableBeyondFloat",
       StudySave("\"currentPlayerID\":0,\"globalVariables\":[{\"id\":1,\"type\":\"float\",\"value\":1e300}]",
                 "\"playerID\":0", "[]")},
  };
  for (const Case& c : cases) {
    WriteText(Data() / "Quillow_2.save", c.text);
    player->GetTransform().SetPosition({9, 0, 9});
    const int builds = studyBuilds;
    events.clear();
    fw().Log().Clear();

    fw().Saves().LoadGame(2);
    StepFrames(1);

    EXPECT_TRUE(events.empty()) << c.name;
    EXPECT_EQ(studyBuilds, builds) << c.name << ": the room was loaded again";
    EXPECT_EQ(player->Position(), Vector3(9, 0, 9)) << c.name;
    EXPECT_FALSE(fw().Saves().IsLoading()) << c.name;
    EXPECT_TRUE(fw().Log().Contains("nothing was loaded")) << c.name;
  }

  // The same layout with numbers in range loads: the cases above fail for their numbers alone.
  WriteText(Data() / "Quillow_2.save", StudySave("\"currentPlayerID\":0", "\"playerID\":0", "[1]"));
  fw().Saves().LoadGame(2);
  StepFrames(1);
  EXPECT_EQ(player->Position(), Vector3(1, 0, 1));
}

TEST_F(SaveSystemTest, NumbersThatAreNotFiniteDoNotMakeTheSaveUnreadable) {
  struct Case {
    const char* name;
    float variable;
    Vector3 position;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const Case& c : {Case{"NaNVariable", nan, {3, 0, 4}}, Case{"InfiniteVariable", -inf, {3, 0, 4}},
                        Case{"PlayerStrayedToNaN", 0.5f, {nan, 0, 4}}}) {
    SCOPED_TRACE(c.name);
    NewWorld();
    BuildGame();
    fw().Variables().SetFloat(7, c.variable);
    fw().Variables().SetBool(5, true);
    player->GetTransform().SetPosition(c.position);
    ASSERT_TRUE(fw().Saves().SaveGame(1));

    fw().Variables().SetBool(5, false);
    ASSERT_TRUE(fw().Saves().LoadGame(1));
    StepFrames(1);
    EXPECT_FALSE(fw().Log().Contains("nothing was loaded"));
    EXPECT_TRUE(fw().Variables().GetBool(5));
    const float loaded = fw().Variables().GetFloat(7);
    EXPECT_TRUE(std::isfinite(loaded));
    if (std::isfinite(c.variable)) {
      EXPECT_FLOAT_EQ(loaded, c.variable);
    }
    EXPECT_TRUE(std::isfinite(player->Position().x));
    EXPECT_FLOAT_EQ(player->Position().z, 4);
  }
}

TEST_F(SaveSystemTest, TextsThatAreNotValidUtf8AreSavedAndTheRestOfTheGameComesBack) {
  struct Case {
    const char* name;
    std::string variable;
    std::string hotspotName;
    std::string loadedVariable;
  };
  const std::string replacement = "\xEF\xBF\xBD";  // U+FFFD
  const Case cases[] = {
      {"AStrayByteInAVariable", "key \xFF found", "Door", "key " + replacement + " found"},
      {"ASequenceCutShortInAVariable", "caf\xC3", "Door", "caf" + replacement},
      {"BadBytesInAHotspotsName", "plain", "Gate\xFE", "plain"},
      {"ValidTextIsKeptAsItIs",
       "Gr\xC3\xBC\xC3\x9F"
       "e | \xE6\x97\xA5 \xF0\x9F\x99\x82",
       "Door",
       "Gr\xC3\xBC\xC3\x9F"
       "e | \xE6\x97\xA5 \xF0\x9F\x99\x82"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewWorld();
    BuildGame();
    fw().Variables().SetString(6, c.variable);
    if (c.hotspotName != "Door") world().CreateObject(c.hotspotName).AddComponent<Hotspot>();
    fw().Inventory().Add(1);

    bool saved = false;
    EXPECT_NO_THROW(saved = fw().Saves().SaveGame(1));
    EXPECT_TRUE(saved);
    ASSERT_TRUE(fs::is_regular_file(Data() / "Quillow_1.save"));

    player->GetTransform().SetPosition({0, 0, 0});
    fw().Variables().SetString(6, "changed");
    fw().Inventory().PlayerItems().clear();
    ASSERT_TRUE(fw().Saves().LoadGame(1));
    StepFrames(1);
    EXPECT_EQ(player->Position(), Vector3(3, 0, 4));
    EXPECT_EQ(fw().Variables().GetString(6), c.loadedVariable);
    EXPECT_EQ(fw().Inventory().PlayerItems().size(), 1u);
  }
}

TEST_F(SaveSystemTest, AFailedWriteLeavesTheOldSavesAsTheyWere) {
  struct Case {
    const char* name;
    int slot;
    std::function<void(const fs::path&)> spoil;
  };
  const Case cases[] = {
      // The staging folder cannot be made: a file sits where it belongs.
      {"NoStagingFolder", 1,
       [](const fs::path& data) {
         fs::remove_all(data / "staging");
         WriteText(data / "staging", "in the way");
       }},
      // A folder sits where the save file belongs.
      {"FolderAtTheSavePath", 3, [](const fs::path& data) { fs::create_directory(data / "Quillow_3.save"); }},
  };
  for (const Case& c : cases) {
    NewWorld();
    BuildGame();
    fw().Saves().SaveGame(0);
    fw().Saves().SaveGame(1);
    const std::string autosave = ReadText(Data() / "Quillow_0.save");
    const std::string slotOne = ReadText(Data() / "Quillow_1.save");
    const std::vector<std::string> before = FilesDirectlyIn(Data());
    c.spoil(Data());
    fw().Log().Clear();

    player->GetTransform().SetPosition({-5, 0, -5});
    EXPECT_FALSE(fw().Saves().SaveGame(c.slot)) << c.name << ": a save that was not written is not reported as done";

    EXPECT_EQ(ReadText(Data() / "Quillow_0.save"), autosave) << c.name;
    EXPECT_EQ(ReadText(Data() / "Quillow_1.save"), slotOne) << c.name;
    std::vector<std::string> after = FilesDirectlyIn(Data());
    std::erase(after, "staging");
    EXPECT_EQ(after, before) << c.name << ": nothing new lies directly in the data folder";
    EXPECT_TRUE(fw().Log().Contains("Saving to slot " + std::to_string(c.slot) + " failed")) << c.name;
    EXPECT_EQ(fw().Options().Data()->lastSaveID, 1) << c.name;
    fs::remove_all(Data() / "staging");
    fs::remove_all(Data() / "Quillow_3.save");
  }
}

// A game's own handler, keeping saves in memory.
class MemorySaveHandler : public ISaveFileHandler {
 public:
  explicit MemorySaveHandler(Framework& framework) : framework_(framework) {}
  std::vector<std::string> calls;
  std::map<int, std::string> stored;

  std::string GetDefaultSaveLabel(int saveID) override {
    return calls.push_back("label"), "Slot " + std::to_string(saveID);
  }
  void DeleteAll(int) override { calls.push_back("delete all"); }
  bool Delete(const SaveFile& file) override { return calls.push_back("delete"), stored.erase(file.saveID) > 0; }
  void Save(const SaveFile& file, const std::string& data) override {
    calls.push_back("save " + std::to_string(file.saveID));
    stored[file.saveID] = data;
    framework_.Saves().OnFinishSaving(file, true);
  }
  void Load(const SaveFile& file, bool) override {
    calls.push_back("load " + std::to_string(file.saveID));
    framework_.Saves().ReceiveDataToLoad(file, stored[file.saveID]);
  }
  void Import(const SaveFile& file, bool) override { calls.push_back("import " + std::to_string(file.saveID)); }
  std::vector<SaveFile> GatherSaveFiles(int profileID) override {
    calls.push_back("gather");
    std::vector<SaveFile> files;
    for (const auto& [id, text] : stored) files.push_back({id, profileID, "Slot", nullptr, "memory", "", id == 0, 0});
    return files;
  }
  std::optional<std::vector<SaveFile>> GatherImportFiles(int, int, const std::string&, const std::string&) override {
    return std::nullopt;
  }
  void SaveScreenshot(const SaveFile&) override { calls.push_back("screenshot"); }
  void DuplicateAutosaveToSave() override { calls.push_back("duplicate"); }

 private:
  Framework& framework_;
};

class MemoryOptionsHandler : public IOptionsFileHandler {
 public:
  std::map<int, std::string> stored;
  void SaveOptions(int profileID, const std::string& data, bool) override { stored[profileID] = data; }
  std::string LoadOptions(int profileID, bool) override { return stored.count(profileID) ? stored[profileID] : ""; }
  void DeleteOptions(int profileID) override { stored.erase(profileID); }
  int GetActiveProfile() override { return 0; }
  void SetActiveProfile(int) override {}
  bool DoesProfileExist(int profileID) override { return stored.count(profileID) > 0; }
};

TEST_F(SaveSystemTest, AnInstalledSaveFileHandlerIsUsedInsteadOfTheFrameworksOwn) {
  BuildGame();
  auto handler = std::make_shared<MemorySaveHandler>(fw());
  fw().Saves().SetSaveFileHandler(handler);

  fw().Saves().SaveGame(3);
  EXPECT_FALSE(fs::exists(Data() / "Quillow_3.save"));
  ASSERT_EQ(handler->stored.count(3), 1u);
  EXPECT_EQ(fw().Options().Data()->lastSaveID, 3);
  ASSERT_EQ(fw().Saves().FoundSaveFiles().size(), 1u);
  EXPECT_EQ(fw().Saves().FoundSaveFiles()[0].saveID, 3);

  player->GetTransform().SetPosition({0, 0, 0});
  fw().Saves().LoadGame(3);
  StepFrames(1);
  EXPECT_EQ(player->Position(), Vector3(3, 0, 4));
  const auto called = [&](const std::string& call) {
    return std::count(handler->calls.begin(), handler->calls.end(), call);
  };
  EXPECT_EQ(called("save 3"), 1);
  EXPECT_EQ(called("load 3"), 1);

  fw().Saves().SetSaveFileHandler(nullptr);
  const std::size_t callsBefore = handler->calls.size();
  fw().Saves().SaveGame(3);
  fw().Saves().LoadGame(3);
  EXPECT_TRUE(fs::is_regular_file(Data() / "Quillow_3.save"));
  EXPECT_EQ(handler->calls.size(), callsBefore);
}

TEST_F(SaveSystemTest, AnInstalledOptionsHandlerKeepsTheOptions) {
  auto handler = std::make_shared<MemoryOptionsHandler>();
  handler->stored[0] = OptionsData{7, 0.5f, 0.25f, 1, true, 2}.ToText();
  fw().Saves().SetOptionsFileHandler(handler);

  EXPECT_EQ(fw().Options().GetLanguage(), 7);
  EXPECT_FLOAT_EQ(fw().Options().Data()->musicVolume, 0.25f);
  fw().Options().SetLanguage(4);
  EXPECT_EQ(OptionsData::FromText(handler->stored[0])->language, 4);
  EXPECT_FALSE(fs::exists(Data() / "options"));
}

TEST_F(SaveSystemTest, SaveFileNamesFollowPrefixSlotAndProfile) {
  struct Case {
    bool profiles;
    std::string prefix;
    int saveID;
    int profile;
    std::string name;
  };
  for (const Case& c :
       {Case{false, "Quillow", 0, -1, "Quillow_0.save"}, Case{false, "Quillow", 7, 3, "Quillow_7.save"},
        Case{true, "Quillow", 2, 1, "Quillow_2_1.save"}, Case{true, "Quillow", 2, -1, "Quillow_2_0.save"},
        Case{false, "Other Game", 1, -1, "Other Game_1.save"}}) {
    fw().Settings().useProfiles = c.profiles;
    fw().Settings().saveFileName = c.prefix;
    EXPECT_EQ(fw().Saves().GetSaveFilename(c.saveID, c.profile), c.name);
    EXPECT_EQ(fw().Saves().GetSavePath(c.saveID, c.profile), (Data() / c.name).string());
  }
}

// The regular files anywhere under a folder, as paths relative to it.
std::vector<std::string> FilesUnder(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) names.push_back(fs::relative(entry.path(), folder).generic_string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST_F(SaveSystemTest, ASaveFileNameNeverLeadsOutOfTheDataFolder) {
  const fs::path saves = Data() / "home" / "Quillow";
  const char* prefixes[] = {"../Escaped", "x/../../../Escaped", "sub/Quillow", "/tmp/Quillow", "back\\slash", ".."};
  for (const char* prefix : prefixes) {
    SCOPED_TRACE(prefix);
    fs::remove_all(Data() / "home");
    WorldConfig config = DefaultConfig();
    config.device.persistentDataPath = saves.string();
    NewWorld(config);
    BuildGame();
    fw().Settings().saveFileName = prefix;
    fw().Settings().takeSaveScreenshots = true;
    fw().Saves().SetScreenshotSource([] { return std::make_shared<Texture>(4, 4); });

    EXPECT_TRUE(fw().Saves().SaveGame(1));
    // The save and its picture lie directly in the data folder, the options in their own folder.
    int saveFiles = 0, pictures = 0;
    for (const std::string& name : FilesUnder(Data())) {
      EXPECT_EQ(name.rfind("home/Quillow/", 0), 0u) << name << " lies outside the data folder";
      const fs::path path(name);
      if (path.parent_path() == "home/Quillow") {
        saveFiles += path.extension() == ".save";
        pictures += path.extension() == ".jpg";
        EXPECT_TRUE(path.extension() == ".save" || path.extension() == ".jpg") << name;
      }
    }
    EXPECT_EQ(saveFiles, 1);
    EXPECT_EQ(pictures, 1);

    // The save is found under the name it was written with, and loads.
    const SaveFile* found = fw().Saves().FindSaveFile(1);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(fs::path(found->fileName).parent_path(), saves);
    EXPECT_EQ(fs::path(found->screenshotFilename).parent_path(), saves);
    player->GetTransform().SetPosition({0, 0, 0});
    ASSERT_TRUE(fw().Saves().LoadGame(1));
    StepFrames(1);
    EXPECT_EQ(player->Position(), Vector3(3, 0, 4));
    EXPECT_TRUE(fw().Saves().DeleteSave(1));
  }
}

TEST_F(SaveSystemTest, AnImportBringsTheOtherProductsVariablesInAndKeepsOurOwn) {
  const fs::path other = Data().parent_path() / ("Demo of " + Data().filename().string());
  fs::create_directories(other);
  SaveData demo;
  demo.mainData.globalVariables = {{4, true}, {5, 12}};
  WriteText(other / "Demo_0.save", SaveSerializer::JoinFile(demo, {"Study", {}}));

  fw().Variables().SetBool(4, false);        // the demo's answer wins
  fw().Variables().SetString(9, "our own");  // the demo never had it
  auto found = fw().Saves().GatherImportFiles(-1, other.filename().string(), "Demo");
  ASSERT_TRUE(found);
  ASSERT_EQ(found->size(), 1u);
  ASSERT_TRUE(fw().Saves().ImportGame((*found)[0]));

  EXPECT_TRUE(fw().Variables().GetBool(4));
  EXPECT_EQ(fw().Variables().GetInt(5), 12);
  EXPECT_EQ(fw().Variables().GetString(9), "our own");
  fs::remove_all(other);
}

TEST_F(SaveSystemTest, ImportNamesNeverLeadOutOfTheOtherProductsFolder) {
  // Ours in .../games/Quillow, the other product's beside it; saves that only a name leading
  // elsewhere could reach lie above, in ours, and in a folder far off.
  const fs::path games = Data() / "games";
  WorldConfig config = DefaultConfig();
  config.device.persistentDataPath = (games / "Quillow").string();
  NewWorld(config);
  const std::string save = SaveSerializer::JoinFile(SaveData{}, {"Study", {}});
  fs::create_directories(games / "Tavo Demo");
  fs::create_directories(Data() / "far");
  WriteText(games / "Tavo Demo" / "Demo_1.save", save);
  WriteText(games / "Quillow" / "Demo_2.save", save);
  WriteText(Data() / "Demo_3.save", save);
  WriteText(Data() / "far" / "Demo_4.save", save);

  struct Case {
    std::string product;
    std::string prefix;
    std::vector<int> found;
  };
  const Case cases[] = {
      {"Tavo Demo", "Demo", {1}},
      {"..", "Demo", {}},
      {"../..", "Demo", {}},
      {"Tavo Demo/../Quillow", "Demo", {}},
      {(Data() / "far").string(), "Demo", {}},
      {"Tavo Demo", "../Quillow/Demo", {}},
      {"Tavo Demo", "../../Demo", {}},
  };
  for (const Case& c : cases) {
    auto listed = fw().Saves().GatherImportFiles(-1, c.product, c.prefix);
    ASSERT_TRUE(listed) << c.product << " / " << c.prefix;
    std::vector<int> ids;
    for (const SaveFile& file : *listed) ids.push_back(file.saveID);
    EXPECT_EQ(ids, c.found) << c.product << " / " << c.prefix;
  }
}

// Slots run from 0 to maxSaves - 1: a save outside them is refused with a warning and leaves no
// file; the last slot works.
TEST_F(SaveSystemTest, ASaveOutsideTheSlotsIsRefusedWithAWarningAndNoFile) {
  BuildGame();
  fw().Settings().maxSaves = 5;
  struct Case {
    int saveID;
    bool saved;
  };
  for (const Case c : {Case{-1, false}, Case{5, false}, Case{6, false}, Case{4, true}, Case{0, true}}) {
    SCOPED_TRACE(c.saveID);
    fw().Log().Clear();
    EXPECT_EQ(fw().Saves().SaveGame(c.saveID), c.saved);
    StepFrames(2);
    const std::string warning = "Cannot save to slot " + std::to_string(c.saveID) + ": slots run from 0 to 4";
    const bool warned = std::any_of(fw().Log().Entries().begin(), fw().Log().Entries().end(), [&](const LogEntry& e) {
      return e.type == LogType::Warning && e.message == warning;
    });
    EXPECT_EQ(warned, !c.saved);
    EXPECT_EQ(fs::exists(Data() / ("Quillow_" + std::to_string(c.saveID) + ".save")), c.saved);
  }
  EXPECT_EQ(FilesDirectlyIn(Data()), (std::vector<std::string>{"Quillow_0.save", "Quillow_4.save"}));
}

TEST_F(SaveSystemTest, TheFoundSavesAreListedBySlotWithTheAutosaveFirst) {
  fw().Settings().saveTimeDisplay = SaveTimeDisplay::None;
  fw().Settings().maxSaves = 5;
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
  EXPECT_EQ(static_cast<unsigned char>(jpeg[0]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(jpeg[1]), 0xD8);
  ASSERT_NE(fw().Saves().FindSaveFile(1), nullptr);
  EXPECT_EQ(fw().Saves().FindSaveFile(1)->screenshotFilename, (Data() / "Quillow_1.jpg").string());
}

TEST_F(SaveSystemTest, DeletingASaveRemovesItsFileAndPicture) {
  BuildGame();
  fw().Settings().takeSaveScreenshots = true;
  fw().Saves().SetScreenshotSource([] { return std::make_shared<Texture>(4, 4); });
  fw().Saves().SaveGame(2);
  ASSERT_TRUE(fs::exists(Data() / "Quillow_2.jpg"));
  EXPECT_TRUE(fw().Saves().DeleteSave(2));
  EXPECT_FALSE(fs::exists(Data() / "Quillow_2.save"));
  EXPECT_FALSE(fs::exists(Data() / "Quillow_2.jpg"));
  EXPECT_EQ(fw().Saves().FindSaveFile(2), nullptr);
  EXPECT_TRUE(fw().Log().Contains("File deleted: " + (Data() / "Quillow_2.save").string()));
  EXPECT_FALSE(fw().Saves().DeleteSave(2));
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
    player->GetTransform().SetPosition({1, 0, 1});
    fw().Saves().SaveGame(0);
    const std::string good = ReadText(Data() / "Quillow_0.save");
    const std::string last = ReadText(Data() / "Quillow_2.save");
    if (c.spoil) c.spoil(Data() / "Quillow_0.save", good);
    fw().Options().Data()->lastSaveID = 2;
    fw().Log().Clear();

    fw().Saves().SaveFileHandler().DuplicateAutosaveToSave();
    EXPECT_EQ(ReadText(Data() / "Quillow_2.save"), c.copied ? good : last);
    EXPECT_EQ(fw().Log().Contains("is kept as it is"), !c.copied);
    fs::remove_all(Data() / "Quillow_0.save");
  }
}

TEST_F(SaveSystemTest, TheImportCheckReadsABooleanVariableOfTheSave) {
  SaveData data;
  data.mainData.globalVariables = {{1, true}, {2, false}, {3, 1}};
  const std::string text = SaveSerializer::JoinFile(data, {"Study", {}});
  struct Case {
    std::string text;
    int boolID;
    bool passes;
  };
  for (const Case& c : {Case{text, 1, true}, Case{text, 2, false}, Case{text, 3, false}, Case{text, 9, false},
                        Case{"garbage", 1, false}, Case{"", 1, false}})
    EXPECT_EQ(fw().Saves().DoImportCheck(c.text, c.boolID), c.passes) << c.boolID << " in " << c.text.substr(0, 20);
}

TEST_F(SaveSystemTest, ImportFilesComeFromTheOtherProductsFolderBesideOurs) {
  const fs::path other = Data().parent_path() / "Demo Edition";
  fs::create_directories(other);
  SaveData finished;
  finished.mainData.globalVariables = {{4, true}};
  WriteText(other / "Demo_0.save", SaveSerializer::JoinFile(finished, {"Study", {}}));
  WriteText(other / "Demo_2.save", SaveSerializer::JoinFile(SaveData{}, {"Study", {}}));

  EXPECT_FALSE(fw().Saves().GatherImportFiles(-1, "", "Demo"));
  EXPECT_FALSE(fw().Saves().GatherImportFiles(-1, "Demo Edition", ""));
  auto all = fw().Saves().GatherImportFiles(-1, "Demo Edition", "Demo");
  ASSERT_TRUE(all);
  ASSERT_EQ(all->size(), 2u);
  EXPECT_EQ((*all)[0].label, "Autosave");
  EXPECT_EQ((*all)[1].label, "Import 2");
  auto checked = fw().Saves().GatherImportFiles(4, "Demo Edition", "Demo");
  ASSERT_TRUE(checked);
  ASSERT_EQ(checked->size(), 1u);
  EXPECT_EQ((*checked)[0].saveID, 0);

  fw().Saves().ImportGame((*checked)[0]);
  EXPECT_TRUE(fw().Variables().GetBool(4));
  fs::remove_all(other);
}

TEST_F(SaveSystemTest, OneBadFieldInTheStoredOptionsCostsOnlyThatField) {
  struct Case {
    const char* name;
    std::string stored;
    int language;
    int lastSaveID;
    float sfxVolume;
    bool showSubtitles;
  };
  OptionsData withNaN{3, 0.5f, 0.25f, 1, false, 4};
  withNaN.sfxVolume = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {"AllFine", R"({"language":3,"lastSaveID":4,"sfxVolume":0.5,"showSubtitles":false})", 3, 4, 0.5f, false},
      {"AVolumeThatWasNaN", withNaN.ToText(), 3, 4, 1.0f, false},
      {"ALanguageAsText", R"({"language":"German","lastSaveID":4,"sfxVolume":0.5,"showSubtitles":false})", 0, 4, 0.5f,
       false},
      {"ASaveIDBeyondInt", R"({"language":3,"lastSaveID":1e300,"sfxVolume":0.5,"showSubtitles":false})", 3, -1, 0.5f,
       false},
      {"SubtitlesAsANumber", R"({"language":3,"lastSaveID":4,"sfxVolume":0.5,"showSubtitles":0})", 3, 4, 0.5f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::create_directories(Data() / "options");
    WriteText(Data() / "options" / "Quillow_Options_0.txt", c.stored);
    fw().Options().Unload();
    const OptionsData& loaded = fw().Options().EnsureLoaded();
    EXPECT_EQ(loaded.language, c.language);
    EXPECT_EQ(loaded.lastSaveID, c.lastSaveID);
    EXPECT_FLOAT_EQ(loaded.sfxVolume, c.sfxVolume);
    EXPECT_EQ(loaded.showSubtitles, c.showSubtitles);
  }
}

TEST_F(SaveSystemTest, TemporaryFilesThatACrashedRunLeftBehindAreClearedOnTheFirstFrame) {
  fw();  // the framework of the run, before its first frame
  // Temporary files are named after their target, the writing process and a count.
  const fs::path staging = Data() / "staging";
  fs::create_directories(staging);
  const std::string abandoned = "Quillow_1.save.999999999.0.tmp";  // no such process
  const std::string ownOld = "Quillow_2.save." + std::to_string(::getpid()) + ".7.tmp";
  const std::string another = "Quillow_3.save.1.0.tmp";  // process 1 always runs: its write may be under way
  const std::string notOurs = "notes.txt";
  for (const std::string& name : {abandoned, ownOld, another, notOurs}) WriteText(staging / name, "half a save");

  StepFrames(1);
  EXPECT_EQ(FilesDirectlyIn(staging), (std::vector<std::string>{another, notOurs}));
}

TEST_F(SaveSystemTest, OptionsArePerProfileAndSurviveTheRun) {
  EXPECT_EQ(fw().Options().Data(), nullptr) << "absent before the first frame";
  StepFrames(1);
  ASSERT_NE(fw().Options().Data(), nullptr);
  EXPECT_EQ(fw().Options().GetLanguage(), 0);

  std::vector<int> changes;
  auto sub = fw().Events().ChangeLanguage.Subscribe([&](int language) { changes.push_back(language); });
  fw().Options().SetLanguage(3);
  fw().Options().SetLanguage(3);
  EXPECT_EQ(changes, std::vector<int>{3});
  fw().Options().SwitchProfile(1);
  EXPECT_EQ(fw().Options().GetLanguage(), 0);
  fw().Options().SetLanguage(6);

  NewWorld();
  EXPECT_EQ(fw().Options().GetLanguage(), 3);
  EXPECT_TRUE(fw().Options().DoesProfileExist(1));
  EXPECT_FALSE(fw().Options().DoesProfileExist(2));
  fw().Options().SwitchProfile(1);
  EXPECT_EQ(fw().Options().GetLanguage(), 6);
  EXPECT_EQ(FilesDirectlyIn(Data()), std::vector<std::string>{}) << "options never lie directly in the data folder";
}

}  // namespace
}  // namespace quillow
