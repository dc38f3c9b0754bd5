// The rooms as one game: changing rooms keeps the one-per-run objects and makes the room's own
// afresh, escape works in every room, quitting to the title and loading from there bring a room
// back solved, the title's demo check reads real autosaves, and a save made in any room gives
// the same game state when a fresh run loads it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/achievements/AchievementHandler.h"
#include "game/bugreport/UIManager.h"
#include "game/bugreport/UsageExample.h"
#include "game/input/ControllerInputModule.h"
#include "game/puzzles/mechanical/circle/CirclePuzzleController.h"
#include "game/puzzles/mechanical/circle/CirclePuzzleMovingPiece.h"
#include "game/puzzles/mechanical/circle/CirclePuzzleTargetPos.h"
#include "game/puzzles/mechanical/sigil_wheel/WheelPuzzleControl.h"
#include "game/puzzles/mechanical/sigil_wheel/WheelPuzzlePiece.h"
#include "game/puzzles/mechanical/slide/SlidePuzzleController.h"
#include "game/rooms/CirclePuzzleDemoScene.h"
#include "game/rooms/EngineRoomRoom.h"
#include "game/rooms/GameRoomNames.h"
#include "game/rooms/GameRoomServices.h"
#include "game/rooms/GameRooms.h"
#include "game/rooms/Greenhouse1Room.h"
#include "game/rooms/IntroRoom.h"
#include "game/rooms/RoomProgress.h"
#include "game/rooms/RoomTexts.h"
#include "game/rooms/SlidePuzzleDemoScene.h"
#include "game/rooms/StudyRoom.h"
#include "game/save/RoomResetBeforeLoading.h"
#include "game/shell/EscapeButtonPressDetect.h"
#include "game/shell/GameMenus.h"
#include "game/shell/MusicVolumeCorrector.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/framework/Framework.h"
#include "platform/framework/GameStateDigest.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "tests/support/InputDriver.h"
#include "tests/support/WorldFixture.h"

namespace quillow::rooms {
namespace {

// The order matters to the fresh-run save test, which pairs STUDY with the variable SLIDE_SOLVED
// and every later room with the next number up. INTRO and LOADING stay out because the loops
// expect behaviour that belongs to rooms in play.
const std::vector<const char*> ROOMS{STUDY, GREENHOUSE1, ENGINE_ROOM, BUFFER_STREAM, OBSERVATORY};

// SetUp registers the game but enters no scene, so a test starts with Enter. The bool helpers
// report a failed lookup as false and leave it to the test to stop. A failed ASSERT inside Enter
// or Autosave returns from that helper alone, and the test body runs on.
class GameRoomsTest : public testing::WorldFixture {
 protected:
  testing::InputDriver input{*this};

  // Register is kept apart from SetUp because a test that calls NewWorld has to repeat it: the
  // registration belongs to the world it was given.
  void SetUp() override { Register(); }

  // The game on this run, its bug reporter pointed at a port where nothing listens.
  void Register() {
    GameRoomServices services;
    services.bugReporter = [](World&) {
      BugReporterSettings settings;
      settings.key = "test-key";
      settings.token = "test-token";
      settings.trelloUrl = "http://127.0.0.1:9";
      return settings;
    };
    GameRooms::Register(world(), services);
  }
  // Looked up on every call instead of being kept, since NewWorld replaces the world in the middle
  // of a test.
  Framework& fw() { return world().Get<Framework>(); }
  // Into a room as a door takes the player there: through "Loading".
  void Enter(const char* room) {
    fw().ChangeScene(room);
    ASSERT_TRUE(host().StepUntil([&] { return world().ActiveSceneName() == room; }, 30)) << room;
    // The wait above ends as soon as the scene name matches. This half second gives the room's
    // first frames time to run before a test looks at it.
    StepSeconds(0.5);
  }
  // A name that finds no menu reads as off, so a false result does not prove that the menu exists.
  // The escape test therefore also expects true for the same name.
  bool On(const char* menu) {
    const Menu* m = fw().Menus().Find(menu);
    return m && m->IsOn();
  }
  // Clicks through the pointer, at the middle of the element's place on the screen. It returns
  // false without clicking when the menu is missing or off, or the element is missing or
  // invisible. True says that the click was sent, not that it did anything, so callers go on to
  // check its effect.
  bool Click(const char* menu, const std::string& element) {
    Menu* m = fw().Menus().Find(menu);
    MenuElement* e = m ? m->GetElementWithName(element) : nullptr;
    if (!m || !m->IsOn() || !e || !e->isVisible) return false;
    input.Click(e->ScreenRect().Center());
    StepSeconds(0.3);
    return true;
  }
  void Escape() {
    input.TapKey("escape");
    StepSeconds(0.3);
  }
  template <class T>
  std::size_t Count() {
    return world().FindObjectsOfType<T>(true).size();
  }
  // Also false when the scene has no RoomProgress, so the tests that expect false before solving
  // expect true later on.
  bool CameUpSolved() {
    auto* progress = world().FindObjectOfType<RoomProgress>();
    return progress && progress->CameUpSolved();
  }
  // The delayed autosave of this room, as a solved sequence asks for it.
  void Autosave() {
    const auto path = fw().Saves().GetSavePath(0);
    // The old file goes first. Otherwise the wait below would end at once on an autosave left by
    // an earlier case, and the title would judge the wrong room.
    std::filesystem::remove(path);
    auto* detect = world().FindObjectOfType<EscapeButtonPressDetect>();
    ASSERT_NE(detect, nullptr);
    // This is just a request: the file may appear many frames later, so the helper steps the world
    // until it is there.
    detect->SaveWhenSafe();
    ASSERT_TRUE(host().StepUntil([&] { return std::filesystem::exists(path); }, 120));
  }
};

TEST_F(GameRoomsTest, RoomChangesKeepTheOnePerRunObjectsAndMakeEachRoomsOwnAfresh) {
  Enter(INTRO);
  // This local hides the fixture's input driver of the same name for the rest of the test.
  ControllerInputModule* input = ControllerInputModule::me();
  AchievementHandler* achievements = AchievementHandler::Instance();
  UsageExample* reporter = UsageExample::Existing(world());
  UIManager* form = UIManager::Existing(world());
  ASSERT_TRUE(input && achievements && reporter && form);

  FrameworkEvents& events = fw().Events();
  // What listens to the framework in each room the first time round.
  std::vector<std::vector<std::size_t>> firstTime(ROOMS.size());
  // Ten changes over five rooms visit each room twice: changes 0 to 4 record, 5 to 9 compare.
  // Change 7, for example, is 7 % 5 = 2, ENGINE_ROOM again, held against what change 2 recorded.
  for (int change = 0; change < 10; ++change) {
    const std::size_t room = static_cast<std::size_t>(change) % ROOMS.size();
    Enter(ROOMS[room]);
    // The pointers show that the same objects are still in use. The counts below add that no
    // second copy was made beside them, which equal pointers alone would not reveal.
    EXPECT_EQ(ControllerInputModule::me(), input);
    EXPECT_EQ(AchievementHandler::Instance(), achievements);
    EXPECT_EQ(UsageExample::Existing(world()), reporter);
    EXPECT_EQ(UIManager::Existing(world()), form);
    EXPECT_EQ(Count<ControllerInputModule>(), 1u);
    EXPECT_EQ(Count<AchievementHandler>(), 1u);
    EXPECT_EQ(Count<UsageExample>(), 1u);
    // For these three the count alone is checked, not the pointer: a room may bring a new one,
    // provided the previous room's is gone.
    EXPECT_EQ(Count<EscapeButtonPressDetect>(), 1u);
    EXPECT_EQ(Count<MusicVolumeCorrector>(), 1u);
    EXPECT_EQ(Count<RoomResetBeforeLoading>(), 1u);
    const std::vector<std::size_t> listening{
        events.AfterSceneChange.SubscriberCount(), events.BeforeLoad.SubscriberCount(),
        events.FinishLoading.SubscriberCount(), events.ChangeLanguage.SubscriberCount(),
        events.MenuTurnOn.SubscriberCount(), events.MenuTurnOff.SubscriberCount(),
        // and nothing piles up: as many components in the world as the first time.
        Count<Component>()};
    // The second time round a room leaves as many listeners and components as the first: the
    // room's own went with their room, the one-per-run objects did not subscribe again.
    if (firstTime[room].empty()) firstTime[room] = listening;
    else EXPECT_EQ(listening, firstTime[room]) << ROOMS[room] << " at change " << change;
  }
}

TEST_F(GameRoomsTest, EscapeOpensAndClosesTheEscapeMenuInEveryRoomAndOnTheTitle) {
  std::vector<const char*> everywhere{INTRO};
  // The title comes first so that the loop ends in OBSERVATORY. The check after it then finds the
  // title menu off in a room, before INTRO turns it on.
  everywhere.insert(everywhere.end(), ROOMS.begin(), ROOMS.end());
  for (const char* room : everywhere) {
    Enter(room);
    EXPECT_FALSE(On(GameMenus::ESCAPE)) << room;
    Escape();
    EXPECT_TRUE(On(GameMenus::ESCAPE)) << room;
    Escape();
    EXPECT_FALSE(On(GameMenus::ESCAPE)) << room;
  }
  // On the title the escape menu gives way to the title menu again.
  EXPECT_FALSE(On(GameMenus::TITLE));
  Enter(INTRO);
  EXPECT_TRUE(On(GameMenus::TITLE));
}

TEST_F(GameRoomsTest, EscapeDoesNothingWhileTheLoadingRoomShows) {
  Enter(STUDY);
  ASSERT_NE(world().FindObjectOfType<EscapeButtonPressDetect>(), nullptr);
  // The counterpart to the check below: in a room escape is enabled, so finding it disabled later
  // is the loading room's doing.
  EXPECT_TRUE(world().FindObjectOfType<EscapeButtonPressDetect>()->escEnabled);
  // The loading room on its own, with no room waiting behind it, stays up.
  world().LoadSceneNow(LOADING);
  StepFrames(2);
  ASSERT_EQ(world().ActiveSceneName(), LOADING);
  // Looked up again because the scene change may have replaced the detector found in the study.
  auto* detect = world().FindObjectOfType<EscapeButtonPressDetect>();
  ASSERT_NE(detect, nullptr);
  EXPECT_FALSE(detect->escEnabled);
  // Even with the menu bar on, as a room would have it, escape opens nothing here.
  fw().Menus().Find(GameMenus::KEEPABLES)->TurnOn(false);
  Escape();
  EXPECT_FALSE(On(GameMenus::ESCAPE));
}

TEST_F(GameRoomsTest, QuitToTheTitleAndLoadThereBringTheRoomBackAsItWasSaved) {
  Enter(INTRO);
  ASSERT_TRUE(Click(GameMenus::TITLE, "NewGame"));
  ASSERT_TRUE(host().StepUntil([&] { return world().ActiveSceneName() == STUDY; }, 60));
  StepSeconds(0.5);
  EXPECT_FALSE(CameUpSolved());
  // The same lookup has to succeed after loading, so the door tells an unsolved room from a solved
  // one.
  EXPECT_EQ(world().Find(StudyRoom::DOOR), nullptr);
  // What the slide puzzle's solved sequence leaves: its variable set.
  fw().Variables().SetBool(SLIDE_SOLVED, true);
  // The variable was set with the room already built, so the board on screen is still unsolved. It
  // is the save that carries the solved state to the next time the room is built.
  Escape();
  ASSERT_TRUE(Click(GameMenus::ESCAPE, "Save"));
  ASSERT_TRUE(Click(GameMenus::SAVE, "SlotName1"));
  ASSERT_TRUE(std::filesystem::exists(fw().Saves().GetSavePath(1)));
  // Kept until the load has finished, to compare the game state as a whole and not just the one
  // variable set above.
  const auto saved = GameStateDigest::Of(fw());

  // Click refuses a menu that is off, so the next line also proves that this press led from the
  // save menu back to the escape menu.
  Escape();
  ASSERT_TRUE(Click(GameMenus::ESCAPE, "Quit"));
  ASSERT_TRUE(Click(GameMenus::QUIT, "Yes"));
  ASSERT_TRUE(host().StepUntil([&] { return world().ActiveSceneName() == INTRO; }, 60));
  StepSeconds(0.5);
  ASSERT_TRUE(On(GameMenus::TITLE));
  ASSERT_TRUE(Click(GameMenus::TITLE, "Load"));
  ASSERT_TRUE(Click(GameMenus::LOAD, "SlotName1"));
  ASSERT_TRUE(host().StepUntil([&] { return world().ActiveSceneName() == STUDY; }, 60));
  StepSeconds(0.5);
  EXPECT_EQ(GameStateDigest::Of(fw()), saved) << GameStateDigest::Describe(fw());
  EXPECT_TRUE(CameUpSolved());
  EXPECT_NE(world().Find(StudyRoom::DOOR), nullptr);
  SlidePuzzleController* board = SlidePuzzleDemoScene::FindController(world());
  ASSERT_NE(board, nullptr);
  EXPECT_TRUE(board->puzzleSolved);
  // A solved board may have dropped its pieces or made them inactive; either passes.
  for (const auto& piece : board->slidePieces) EXPECT_FALSE(piece && piece->ActiveSelf());
}

TEST_F(GameRoomsTest, ARoomEnteredAgainShowsItsPuzzleSolved) {
  Enter(INTRO);
  Enter(GREENHOUSE1);
  auto* wheels = world().FindObjectOfType<CirclePuzzleController>();
  ASSERT_NE(wheels, nullptr);
  EXPECT_FALSE(CameUpSolved());
  EXPECT_EQ(world().Find(Greenhouse1Room::DOOR), nullptr);
  fw().Variables().SetBool(CIRCLE_SOLVED, true);
  // Not needed in this greenhouse check alone: it is set here for the engine room, entered at the
  // end of the test.
  fw().Variables().SetBool(SIGIL_SOLVED, true);
  Enter(GREENHOUSE1);
  // The earlier controller belonged to the room just left, so the old pointer must not be used
  // from here on.
  wheels = world().FindObjectOfType<CirclePuzzleController>();
  ASSERT_NE(wheels, nullptr);
  EXPECT_TRUE(CameUpSolved());
  EXPECT_NE(world().Find(Greenhouse1Room::DOOR), nullptr);
  EXPECT_FALSE(wheels->CanBeInteracted);
  for (const auto& target : wheels->targets) EXPECT_TRUE(target && target->solved);
  EXPECT_TRUE(world().FindObjectsOfType<CirclePuzzleMovingPiece>().empty());
  // The introduction does not play over the solved wheels.
  StepSeconds(CirclePuzzleDemoScene::INTRODUCTION_SECONDS);
  EXPECT_TRUE(world().FindObjectsOfType<CirclePuzzleMovingPiece>().empty());
  Enter(ENGINE_ROOM);
  auto* wheel = world().FindObjectOfType<WheelPuzzleControl>();
  ASSERT_NE(wheel, nullptr);
  // The count keeps the loop below from passing on an empty list.
  EXPECT_EQ(wheel->WheelPieces.size(), 6u);
  for (const auto& piece : wheel->WheelPieces) EXPECT_TRUE(piece && piece->solved);
  EXPECT_NE(world().Find(EngineRoomRoom::DOOR), nullptr);
}

TEST_F(GameRoomsTest, TheTitleSequenceTellsAutosavesWithTheDemosRoomNumbers) {
  struct Case {
    const char* room;
    bool demoNumbers;
  };
  for (const Case& c : {Case{STUDY, true}, Case{GREENHOUSE1, true}, Case{ENGINE_ROOM, false}}) {
    Enter(c.room);
    Autosave();
    // Cleared after the autosave and before the title, so that the lines found below come from
    // this visit and not from the case before.
    world().Log().Clear();
    Enter(INTRO);
    EXPECT_EQ(LogContains(IntroRoom::DEMO_NUMBERING_LINE), c.demoNumbers) << c.room;
    // The two texts differ by "NOT" in the middle, so neither contains the other, and each case
    // must log one and lack the other.
    EXPECT_EQ(LogContains("Autosave was made with demo"), c.demoNumbers) << c.room;
    EXPECT_EQ(LogContains("Autosave was NOT made with demo"), !c.demoNumbers) << c.room;
  }
}

TEST_F(GameRoomsTest, ASaveMadeInAnyRoomLoadsInAFreshRunToTheSameGameState) {
  // Counts up with the rooms: STUDY saves SLIDE_SOLVED, GREENHOUSE1 the number after it, and
  // OBSERVATORY SLIDE_SOLVED + 4. Each save thus differs from the others in more than its room.
  int progress = SLIDE_SOLVED;
  for (const char* room : ROOMS) {
    NewWorld();
    Register();
    Enter(INTRO);
    Enter(room);
    fw().Variables().SetBool(progress++, true);
    ASSERT_TRUE(fw().Saves().SaveGame(1)) << room;
    const auto saved = GameStateDigest::Of(fw());
    // Taken as text now, because the world it describes is gone by the time a mismatch would print
    // it.
    const std::string described = GameStateDigest::Describe(fw());

    // With a second new world nothing in memory carries over, so a matching digest has to come
    // from the save.
    NewWorld();
    Register();
    Enter(INTRO);
    ASSERT_TRUE(fw().Saves().LoadGame(1)) << room;
    ASSERT_TRUE(host().StepUntil([&] { return world().ActiveSceneName() == room; }, 60)) << room;
    StepFrames(2);
    EXPECT_EQ(GameStateDigest::Of(fw()), saved) << room << "\nsaved:\n"
                                                << described << "\nloaded:\n"
                                                << GameStateDigest::Describe(fw());
  }
}

TEST_F(GameRoomsTest, ShiftBShowsTheBugReportersToggleInARoomAndEveryRoomStartsWithItHidden) {
  Enter(STUDY);
  GameObject* toggle = world().Find("ShowReportBugUIToggle");
  ASSERT_NE(toggle, nullptr);
  Image* picture = toggle->GetComponent<Image>();
  ASSERT_NE(picture, nullptr);
  EXPECT_FALSE(picture->IsActiveAndEnabled());
  // Shift stays down across the whole tap of B, since the shortcut needs both together.
  input.PressKey("left shift");
  input.TapKey("b");
  input.ReleaseKey("left shift");
  StepFrames(1);
  EXPECT_TRUE(picture->IsActiveAndEnabled());
  EXPECT_TRUE(toggle->GetComponent<Toggle>()->IsInteractable());
  Enter(GREENHOUSE1);
  // The picture found in the study is used again here, which works because the toggle outlives the
  // change of room.
  EXPECT_FALSE(picture->IsActiveAndEnabled());
}

TEST_F(GameRoomsTest, EveryRoomPlaysItsMusicUnderThePlayersVolumeAndTheEngineRoomLowerStill) {
  Enter(INTRO);
  fw().Options().EnsureLoaded().musicVolume = 0.5f;
  struct Case {
    const char* room;
    float factor;
  };
  // BUFFER_STREAM follows the engine room to show that the lower level does not stick to later
  // rooms.
  for (const Case& c : {Case{STUDY, 1.0f}, Case{ENGINE_ROOM, 0.6f}, Case{BUFFER_STREAM, 1.0f}}) {
    Enter(c.room);
    StepFrames(3);
    GameObject* music = world().Find("Music");
    ASSERT_NE(music, nullptr) << c.room;
    // With the player's volume at 0.5 the study gives 0.8 * 0.5 * 1.0 = 0.4 and the engine room
    // 0.8 * 0.5 * 0.6 = 0.24.
    EXPECT_NEAR(music->GetComponent<AudioSource>()->Volume(), 0.8f * 0.5f * c.factor, 1e-4f) << c.room;
  }
}

TEST_F(GameRoomsTest, TheRoomsOwnWordsFollowTheLanguageInAllTen) {
  // Languages are numbered from 1. This pass checks that no text is missing; the passes below
  // check that what is on the screen uses them.
  for (std::string_view key : RoomTexts::Keys())
    for (int language = 1; language <= 10; ++language)
      EXPECT_FALSE(RoomTexts::Get(key, language).empty()) << key << " " << language;
  Enter(INTRO);
  Text* subtitle = world().Find("Subtitle")->GetComponent<Text>();
  ASSERT_NE(subtitle, nullptr);
  for (int language = 1; language <= 10; ++language) {
    fw().Options().SetLanguage(language);
    StepFrames(1);
    EXPECT_EQ(subtitle->GetText(), RoomTexts::Get("title.subtitle", language)) << language;
  }
  // A room built in a language shows it from its first frame.
  fw().Options().SetLanguage(7);
  // The plaque's words are looked up in a solved engine room, so the variable must be set before
  // entering.
  fw().Variables().SetBool(SIGIL_SOLVED, true);
  Enter(ENGINE_ROOM);
  GameObject* plaque = world().Find("SolvedPlaque/Band/Words");
  ASSERT_NE(plaque, nullptr);
  EXPECT_EQ(plaque->GetComponent<Text>()->GetText(), RoomTexts::Get("engine.solved", 7));
}

}  // namespace
}  // namespace quillow::rooms
