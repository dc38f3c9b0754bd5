// The whole game: from the title through the study, the greenhouse, the engine room and the
// buffer to the observatory, the credits and back to the title. Autoplay plays it through input
// only, the way a player would on the first start of a fresh install: every puzzle solved, every
// room entered (the study twice), a save made by hand in the engine room, the game quit to the
// title and that save loaded, a bug report sent from the study, and at the end every puzzle's
// achievement unlocked.
#include <filesystem>
#include <optional>
#include <string>

#include "app/PlayGamesSetup.h"
#include "app/scenes/DemoScenes.h"
#include "game/achievements/AchievementHandler.h"
#include "game/achievements/AchievementTable.h"
#include "game/puzzles/mechanical/slide/SlidePuzzleController.h"
#include "game/rooms/BufferStreamRoom.h"
#include "game/rooms/CreditsRoll.h"
#include "game/rooms/EngineRoomRoom.h"
#include "game/rooms/GameRoomNames.h"
#include "game/rooms/GameRoomServices.h"
#include "game/rooms/GameRooms.h"
#include "game/rooms/Greenhouse1Room.h"
#include "game/rooms/IntroRoom.h"
#include "game/rooms/ObservatoryRoom.h"
#include "game/rooms/RoomDoor.h"
#include "game/rooms/RoomProgress.h"
#include "game/rooms/SlidePuzzleDemoScene.h"
#include "game/rooms/StudyRoom.h"
#include "game/shell/GameMenus.h"
#include "game/shell/MusicVolumeCorrector.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/device/DataFolders.h"
#include "platform/device/PreferenceStore.h"
#include "platform/framework/Framework.h"
#include "platform/services/playgames/AchievementsScreen.h"
#include "platform/services/playgames/LocalAchievementFile.h"
#include "platform/services/playgames/LocalPlayGamesBackend.h"

namespace quillow::app {

namespace {

using namespace quillow::rooms;

void Build(World& world) {
  GameRoomServices services;
  services.prepareRun = ConfigurePlayGames;
  services.bugReporter = DemoBugReporterSettings;
  GameRooms::Start(world, services);
}

bool InScene(World& world, const char* scene) { return world.ActiveSceneName() == scene; }

bool IsOn(World& world, const char* menuName) {
  Menu* menu = world.Get<Framework>().Menus().Find(menuName);
  return menu && menu->IsOn();
}

bool ClickElement(AutoplayDriver& driver, const char* menuName, const std::string& elementName) {
  Menu* menu = driver.GetWorld().Get<Framework>().Menus().Find(menuName);
  MenuElement* element = menu ? menu->GetElementWithName(elementName) : nullptr;
  if (!menu || !menu->IsOn() || !element || !element->isVisible) return false;
  driver.Click(element->ScreenRect().Center());
  driver.StepSeconds(0.3);
  return true;
}

// Steps until the room is up and has had a moment to settle.
bool ArriveIn(AutoplayDriver& driver, const char* scene, int withinSeconds = 5) {
  World& world = driver.GetWorld();
  if (!driver.StepUntil([&] { return InScene(world, scene); }, 60 * withinSeconds)) return false;
  driver.StepSeconds(0.5);
  return true;
}

// Clicks a door (or the telescope): the hero walks there and goes through.
bool ClickDoor(AutoplayDriver& driver, const char* door) {
  World& world = driver.GetWorld();
  GameObject* object = world.Find(door);
  RoomDoor* placer = object ? object->GetComponent<RoomDoor>() : nullptr;
  if (!placer) return false;
  driver.Click(placer->ScreenArea().Center());
  return true;
}

bool GoThrough(AutoplayDriver& driver, const char* door, const char* nextRoom, const std::string& snapshot) {
  World& world = driver.GetWorld();
  if (!ClickDoor(driver, door)) return false;
  if (!driver.StepUntil([&] { return InScene(world, LOADING); }, 60 * 10)) return false;
  driver.Snapshot("loading");
  if (!ArriveIn(driver, nextRoom)) return false;
  driver.Snapshot(snapshot);
  return true;
}

bool DoorOpen(World& world, const char* door) { return world.Find(door) != nullptr; }

bool CameUpSolved(World& world) {
  bool solved = false;
  world.VisitObjectsOfType<RoomProgress>([&](RoomProgress* p) {
    solved = p->CameUpSolved();
    return false;
  });
  return solved;
}

std::optional<std::filesystem::file_time_type> Written(World& world, int slot) {
  std::error_code ec;
  const auto stamp = std::filesystem::last_write_time(world.Get<Framework>().Saves().GetSavePath(slot), ec);
  if (ec) return std::nullopt;
  return stamp;
}

// Waits for a save of this slot newer than `before`.
bool SaveWritten(AutoplayDriver& driver, int slot, std::optional<std::filesystem::file_time_type> before) {
  World& world = driver.GetWorld();
  return driver.StepUntil([&] { return Written(world, slot) && Written(world, slot) != before; }, 60 * 5);
}

bool PuzzleAchievementsUnlocked(World& world) {
  const LocalAchievementFile file(LocalPlayGamesBackend::StateFile(world), world.Folders().EngineFolder("staging"));
  const LocalAchievementFile::Contents contents = file.Read();
  for (const char* name :
       {SLIDE_ACHIEVEMENT, CIRCLE_ACHIEVEMENT, SIGIL_ACHIEVEMENT, CHASE_ACHIEVEMENT, JOURNEY_ACHIEVEMENT}) {
    std::string id;
    for (const auto& entry : ACHIEVEMENT_TABLE)
      if (entry.name == std::string_view(name)) id = entry.id;
    bool done = false;
    for (const auto& record : contents.records)
      done = done || (record.id == id && (record.completed || record.percentCompleted >= 100.0));
    if (!done) {
      world.Log().Warning(std::string("game autoplay: achievement not unlocked: ") + name);
      return false;
    }
  }
  return true;
}

// A step of the journey that failed says which, on the run's log.
bool Fail(World& world, const char* step) {
  world.Log().Warning(std::string("game autoplay: stopped at: ") + step);
  return false;
}

bool Title(AutoplayDriver& driver) {
  World& world = driver.GetWorld();
  if (!ArriveIn(driver, INTRO)) return Fail(world, "the title");
  // The first start chose the language from the system language and stored it.
  if (world.Get<Framework>().Options().GetLanguage() == 0) return Fail(world, "the first start's language");
  if (world.Preferences().GetString("firstStart").empty()) return Fail(world, "the first start's mark");
  driver.Snapshot("title");
  // Escape on the title opens the escape menu in its title form; escape again closes it.
  driver.TapKey("escape");
  driver.StepSeconds(0.3);
  if (!IsOn(world, GameMenus::ESCAPE)) return Fail(world, "escape on the title");
  driver.Snapshot("title-escape");
  driver.TapKey("escape");
  driver.StepSeconds(0.3);
  if (IsOn(world, GameMenus::ESCAPE) || !IsOn(world, GameMenus::TITLE)) return Fail(world, "escape again on the title");
  // The achievements button shows the achievements screen once the sign-in is through; a click
  // beside it closes it.
  if (!driver.StepUntil([] { return AchievementHandler::AuthenticationWorked(); }, 120))
    return Fail(world, "the sign-in to Play Games");
  if (!ClickElement(driver, IntroRoom::ACHIEVEMENTS_MENU, "Achievements"))
    return Fail(world, "the achievements button");
  if (!driver.StepUntil([&] { return world.FindObjectOfType<AchievementsScreen>() != nullptr; }, 60))
    return Fail(world, "the achievements screen");
  driver.StepFrames(2);
  driver.Snapshot("title-achievements");
  // Beside every menu, so the click closes the screen and reaches nothing else.
  driver.Click({driver.GetWorld().Screen().Width() * 0.06f, driver.GetWorld().Screen().Height() * 0.5f});
  if (!driver.StepUntil([&] { return world.FindObjectOfType<AchievementsScreen>() == nullptr; }, 60))
    return Fail(world, "the achievements screen closed");
  driver.StepSeconds(0.3);
  return IsOn(world, GameMenus::TITLE) || Fail(world, "the title after the achievements");
}

// Each room: its puzzle solved unless the room came up solved, then through its door. With
// `extras` the journey also does what a player does once: a bug report in the study, the study
// seen again from the greenhouse, a save by hand in the engine room, quit to the title and that
// save loaded.
bool Study(AutoplayDriver& driver, bool extras) {
  World& world = driver.GetWorld();
  if (!CameUpSolved(world)) {
    driver.Snapshot("study");
    SlidePuzzleController* board = SlidePuzzleDemoScene::FindController(world);
    const auto autosave = Written(world, 0);
    if (!board || !PlaySlidePart(driver, *board, "study-solved")) return Fail(world, "the slide puzzle");
    if (!SaveWritten(driver, 0, autosave)) return Fail(world, "the study's autosave");
  }
  if (!driver.StepUntil([&] { return DoorOpen(world, StudyRoom::DOOR); }, 120)) return Fail(world, "the study's door");
  driver.StepSeconds(1.0);
  driver.Snapshot("study-door-open");
  if (extras && !AutoplayBugReport(driver)) return Fail(world, "the bug report");
  return GoThrough(driver, StudyRoom::DOOR, GREENHOUSE1, "greenhouse");
}

bool Greenhouse(AutoplayDriver& driver, bool extras) {
  World& world = driver.GetWorld();
  if (!CameUpSolved(world)) {
    const auto autosave = Written(world, 0);
    if (!AutoplayCircle(driver)) return Fail(world, "the circle puzzle");
    if (!SaveWritten(driver, 0, autosave)) return Fail(world, "the greenhouse's autosave");
  }
  if (!driver.StepUntil([&] { return DoorOpen(world, Greenhouse1Room::DOOR); }, 120))
    return Fail(world, "the greenhouse's door");
  if (extras) {
    // Back to the study, which shows its puzzle solved, and again to the greenhouse.
    if (!GoThrough(driver, Greenhouse1Room::BACK_DOOR, STUDY, "study-again")) return Fail(world, "back to the study");
    if (!CameUpSolved(world) || !DoorOpen(world, StudyRoom::DOOR)) return Fail(world, "the study solved");
    if (!GoThrough(driver, StudyRoom::DOOR, GREENHOUSE1, "greenhouse-again"))
      return Fail(world, "the greenhouse again");
    if (!CameUpSolved(world)) return Fail(world, "the greenhouse solved");
  }
  return GoThrough(driver, Greenhouse1Room::DOOR, ENGINE_ROOM, "engine-room");
}

bool SaveQuitAndLoad(AutoplayDriver& driver) {
  World& world = driver.GetWorld();
  driver.TapKey("escape");
  driver.StepSeconds(0.3);
  if (!IsOn(world, GameMenus::ESCAPE)) return Fail(world, "the escape menu");
  driver.Snapshot("escape-menu");
  const auto slot = Written(world, 1);
  if (!ClickElement(driver, GameMenus::ESCAPE, "Save") || !ClickElement(driver, GameMenus::SAVE, "SlotName1"))
    return Fail(world, "saving to slot 1");
  // A slot 1 left by an earlier run is written over once the player says so.
  if (IsOn(world, GameMenus::OVERWRITE) && !ClickElement(driver, GameMenus::OVERWRITE, "Yes"))
    return Fail(world, "overwriting slot 1");
  if (!SaveWritten(driver, 1, slot)) return Fail(world, "slot 1 written");
  const std::string room = world.ActiveSceneName();

  driver.TapKey("escape");
  driver.StepSeconds(0.3);
  if (!ClickElement(driver, GameMenus::ESCAPE, "Quit") || !ClickElement(driver, GameMenus::QUIT, "Yes"))
    return Fail(world, "quitting to the title");
  if (!ArriveIn(driver, INTRO)) return Fail(world, "back on the title");
  driver.Snapshot("title-again");
  if (!ClickElement(driver, GameMenus::TITLE, "Load")) return Fail(world, "the title's Load");
  driver.Snapshot("load-menu");
  if (!ClickElement(driver, GameMenus::LOAD, "SlotName1")) return Fail(world, "loading slot 1");
  if (!ArriveIn(driver, room.c_str())) return Fail(world, "the saved room loaded");
  if (!CameUpSolved(world)) return Fail(world, "the saved room solved");
  driver.Snapshot("engine-room-loaded");
  return true;
}

bool EngineRoom(AutoplayDriver& driver, bool extras) {
  World& world = driver.GetWorld();
  // The engine room's music plays lower than anywhere else.
  const auto* corrector = world.FindObjectOfType<MusicVolumeCorrector>();
  if (!corrector || !corrector->isInEngineRoom) return Fail(world, "the engine room's music factor");
  if (!CameUpSolved(world)) {
    const auto autosave = Written(world, 0);
    if (!AutoplaySigilWheel(driver)) return Fail(world, "the sigil wheel");
    if (!SaveWritten(driver, 0, autosave)) return Fail(world, "the engine room's autosave");
  }
  if (!driver.StepUntil([&] { return DoorOpen(world, EngineRoomRoom::DOOR); }, 120))
    return Fail(world, "the engine room's hatch");
  driver.Snapshot("engine-room-solved");
  if (extras && !SaveQuitAndLoad(driver)) return false;
  if (!DoorOpen(world, EngineRoomRoom::DOOR)) return Fail(world, "the hatch after the load");
  return GoThrough(driver, EngineRoomRoom::DOOR, BUFFER_STREAM, "buffer");
}

bool Buffer(AutoplayDriver& driver) {
  World& world = driver.GetWorld();
  if (!CameUpSolved(world) && !AutoplayChase(driver)) return Fail(world, "the chase");
  if (!driver.StepUntil([&] { return DoorOpen(world, BufferStreamRoom::DOOR); }, 120))
    return Fail(world, "the way out of the buffer");
  driver.StepSeconds(1.0);
  driver.Snapshot("buffer-solved");
  return GoThrough(driver, BufferStreamRoom::DOOR, OBSERVATORY, "observatory");
}

bool Ending(AutoplayDriver& driver) {
  World& world = driver.GetWorld();
  if (!ClickDoor(driver, ObservatoryRoom::TELESCOPE)) return Fail(world, "the telescope");
  if (!driver.StepUntil([&] { return world.Find(CreditsRoll::NAME) != nullptr; }, 60 * 10))
    return Fail(world, "the credits");
  driver.StepSeconds(4);
  driver.Snapshot("credits");
  if (!ArriveIn(driver, INTRO, 15)) return Fail(world, "the credits back to the title");
  driver.StepSeconds(1.0);
  driver.Snapshot("the-end");
  if (!IsOn(world, GameMenus::TITLE)) return Fail(world, "the title after the credits");
  return true;
}

// From the room the player is in to the credits and back to the title.
bool PlayOn(AutoplayDriver& driver, bool extras) {
  World& world = driver.GetWorld();
  for (int room = 0; room < 8; ++room) {
    const std::string scene = world.ActiveSceneName();
    bool went = false;
    if (scene == STUDY) went = Study(driver, extras);
    else if (scene == GREENHOUSE1) went = Greenhouse(driver, extras);
    else if (scene == ENGINE_ROOM) went = EngineRoom(driver, extras);
    else if (scene == BUFFER_STREAM) went = Buffer(driver);
    else if (scene == OBSERVATORY) return Ending(driver);
    else return Fail(world, "a room the journey does not know");
    if (!went) return false;
  }
  return Fail(world, "the journey went round in circles");
}

bool Autoplay(AutoplayDriver& driver) {
  World& world = driver.GetWorld();
  if (!Title(driver)) return false;
  if (!ClickElement(driver, GameMenus::TITLE, "NewGame")) return Fail(world, "New game");
  if (!ArriveIn(driver, STUDY)) return Fail(world, "into the study");
  return PlayOn(driver, true) && PuzzleAchievementsUnlocked(world);
}

}  // namespace

bool AutoplayGameFromSave(AutoplayDriver& driver) {
  World& world = driver.GetWorld();
  if (!ArriveIn(driver, INTRO)) return Fail(world, "the title");
  if (!ClickElement(driver, GameMenus::TITLE, "Continue")) return Fail(world, "Continue");
  if (!driver.StepUntil([&] { return !InScene(world, INTRO) && !InScene(world, LOADING); }, 60 * 5))
    return Fail(world, "the saved room");
  driver.StepSeconds(0.5);
  return PlayOn(driver, false);
}

DemoScene MakeGameScene() {
  return {"game", "the whole game: title, five rooms joined by doors, saves, the credits and back", Build, Autoplay};
}

}  // namespace quillow::app
