// The save system against damaged files and failed writes: nothing half-written, nothing lost.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include <unistd.h>

#include "tests/platform/framework/SaveSystemTestSupport.h"

namespace quillow {
namespace {

using testing::FilesDirectlyIn;
using testing::ReadText;
using testing::SaveSystemTest;
using testing::StudySave;
using testing::WriteText;
namespace fs = std::filesystem;

// Puts damaged files, awkward values and failing writes in front of the save system and the
// options, and checks both what is refused and what stays as it was. Most tests write or spoil a
// file in the data folder, call the system, step a frame so that a waiting load can finish, and
// then compare the game with what it held before. The damaged-file loop keeps one world and resets
// the position, events and log itself, while the three loops that save games build a new world for
// each case. The last test covers leftovers in the staging folder, which the first frame clears.
TEST_F(SaveSystemTest, AFileThatIsCutShortEmptyOrNotJsonLoadsNothing) {
  BuildGame();
  fw().Saves().SaveGame(0);
  const std::string good = ReadText(Data() / "Quillow_0.save");
  // The first "||" ends the main data, so cut is the length of that part and cut + 2 is where the
  // scene data starts. With cut at 100 in a file of 150 bytes, the three cuts below keep 50, 100
  // and 102 + 24 = 126 bytes.
  const std::size_t cut = good.find("||");
  struct Case {
    const char* name;
    std::string text;
  };
  // The integer cases are picked so that silent narrowing would look like a good file: cut to 32
  // bits, 4294967296 becomes 0 and 4294967297 becomes 1, both plausible IDs. The 200000 nested
  // brackets check that deep nesting ends in a refusal too, and not in an exhausted call stack.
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
    // A place that the good file does not name, so a load that applied even the position would
    // show.
    player->GetTransform().SetPosition({9, 0, 9});
    // The count runs on across the cases of this one world, so it is compared with its value just
    // before the load and not with a fixed number.
    const int builds = studyBuilds;
    events.clear();
    fw().Log().Clear();

    fw().Saves().LoadGame(2);
    // Loading finishes in a later frame, so a check right after LoadGame would miss a scene change
    // that is still waiting.
    StepFrames(1);

    EXPECT_TRUE(events.empty()) << c.name;
    EXPECT_EQ(studyBuilds, builds) << c.name << ": the room was loaded again";
    EXPECT_EQ(player->Position(), Vector3(9, 0, 9)) << c.name;
    // A loading state left set here would also carry over into the next case, which uses the same
    // framework.
    EXPECT_FALSE(fw().Saves().IsLoading()) << c.name;
    EXPECT_TRUE(fw().Log().Contains("nothing was loaded")) << c.name;
  }

  // The same layout with numbers in range loads: the cases above fail for their numbers alone.
  WriteText(Data() / "Quillow_2.save", StudySave("\"currentPlayerID\":0", "\"playerID\":0", "[1]"));
  fw().Saves().LoadGame(2);
  StepFrames(1);
  // The last case left the player at (9, 0, 9), so (1, 0, 1) can only come from this load.
  EXPECT_EQ(player->Position(), Vector3(1, 0, 1));
}

// JSON has no notation for NaN or infinity. The test leaves open which finite value comes back in
// their place, and asks only that the file stays loadable and the other values survive.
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
    // Variable 5 is the witness for the rest of the game: saved as true, set to false afterwards,
    // and true again only if the load applied the variables.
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
    // Only the 0.5 case has an exact value to return; for NaN and minus infinity the finite check
    // above is the whole demand.
    if (std::isfinite(c.variable)) {
      EXPECT_FLOAT_EQ(loaded, c.variable);
    }
    EXPECT_TRUE(std::isfinite(player->Position().x));
    // The saved z is 4 in each case, so a NaN in x must not cost the other coordinates.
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
  // 0xFF occurs nowhere in UTF-8, and 0xC3 opens a two-byte sequence that the text then ends, so
  // each comes back as one U+FFFD: "caf\xC3" loads as "caf" plus the replacement. The valid text
  // is split after \x9F because the "e" that follows would otherwise be read as another hex digit
  // of the escape.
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
    // BuildGame already makes a hotspot called Door. Another name needs its own object, whose bad
    // bytes then reach the save through the scene data, where hotspots are stored by name.
    if (c.hotspotName != "Door") world().CreateObject(c.hotspotName).AddComponent<Hotspot>();
    fw().Inventory().Add(1);

    bool saved = false;
    // The macro takes a statement and yields no value, so the result is assigned inside it; after
    // a throw, saved would keep its false.
    EXPECT_NO_THROW(saved = fw().Saves().SaveGame(1));
    EXPECT_TRUE(saved);
    ASSERT_TRUE(fs::is_regular_file(Data() / "Quillow_1.save"));

    player->GetTransform().SetPosition({0, 0, 0});
    fw().Variables().SetString(6, "changed");
    // The inventory is emptied so that the single item counted at the end must come from the file.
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
    // Gets the data folder and changes it so that the next save to the case's slot must fail.
    std::function<void(const fs::path&)> spoil;
  };
  const Case cases[] = {
      // The staging folder cannot be made: a file sits where it belongs.
      {"NoStagingFolder", 1,
       [](const fs::path& data) {
         // The earlier saves may have left a staging folder here, and a file cannot take the name
         // until that is gone.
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
    // Listed before the spoiling, so the file that the first case puts at "staging" has to be
    // taken out of the later list before the two are compared.
    const std::vector<std::string> before = FilesDirectlyIn(Data());
    c.spoil(Data());
    fw().Log().Clear();

    // Moving the player makes the new save differ from the old ones; with equal contents, an
    // overwritten file would pass the comparisons below.
    player->GetTransform().SetPosition({-5, 0, -5});
    EXPECT_FALSE(fw().Saves().SaveGame(c.slot)) << c.name << ": a save that was not written is not reported as done";

    EXPECT_EQ(ReadText(Data() / "Quillow_0.save"), autosave) << c.name;
    EXPECT_EQ(ReadText(Data() / "Quillow_1.save"), slotOne) << c.name;
    std::vector<std::string> after = FilesDirectlyIn(Data());
    std::erase(after, "staging");
    EXPECT_EQ(after, before) << c.name << ": nothing new lies directly in the data folder";
    EXPECT_TRUE(fw().Log().Contains("Saving to slot " + std::to_string(c.slot) + " failed")) << c.name;
    // The last successful save went to slot 1, and a failed one to slot 3 must not take its place
    // as the last save.
    EXPECT_EQ(fw().Options().Data()->lastSaveID, 1) << c.name;
    // The obstacles would make the next case's saves fail as well. remove_all takes a file or a
    // folder alike, and a missing path is no error.
    fs::remove_all(Data() / "staging");
    fs::remove_all(Data() / "Quillow_3.save");
  }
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
  // Each row expects the stored values except for the damaged field, which falls back to its
  // default: language 0, lastSaveID -1, sfxVolume 1 or showSubtitles true. The NaN row goes
  // through ToText, so it also covers what the writer puts down for such a number.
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
    // The options of the previous case must leave memory first, or EnsureLoaded would have no
    // reason to read the file just written.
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
  // A file with this process's own number that exists before the first frame comes from an earlier
  // process that had the same number, so it counts as abandoned although the number is in use.
  const std::string ownOld = "Quillow_2.save." + std::to_string(::getpid()) + ".7.tmp";
  const std::string another = "Quillow_3.save.1.0.tmp";  // process 1 always runs: its write may be under way
  const std::string notOurs = "notes.txt";
  for (const std::string& name : {abandoned, ownOld, another, notOurs}) WriteText(staging / name, "half a save");

  StepFrames(1);
  // Two files stay: one whose writer is another running process, and one whose name does not have
  // the form of a temporary file.
  EXPECT_EQ(FilesDirectlyIn(staging), (std::vector<std::string>{another, notOurs}));
}

}  // namespace
}  // namespace quillow
