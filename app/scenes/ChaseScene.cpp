// The buffer level's chase. Autoplay plays it through clicks at screen positions only: it
// collects the start's shield, walks into the hall sentry once to be caught and sent back to the
// hall's checkpoint, collects the hall's shield, drops it as bait for the gate guard, slips past
// to the gate while the guard chases the bait, collects the vault's shield and walks to the end.
#include "app/scenes/DemoScenes.h"
#include "game/achievements/ActionTriggerAchievement.h"
#include "game/puzzles/buffer/BufferSounds.h"
#include "game/puzzles/buffer/chase/ChaseGoal.h"
#include "game/puzzles/buffer/navigation/DaroRarazBufferNavigation.h"
#include "game/rooms/ChaseDemoScene.h"
#include "game/rooms/MusicDuck.h"
#include "game/shell/RoomMusic.h"
#include "platform/framework/Framework.h"

namespace quillow::app {

namespace {

void Build(World& world) {
  AddSceneCommon(world);
  RoomMusic::AddTo(world, "BufferStream");
  ChaseDemoScene::Build(world);
  BufferSounds::AddToChase(world);
  MusicDuck::AddTo(world, "Fanfare Sound");
  if (GameObject* reached = world.Find("ReachedEndActions"))
    if (auto* list = reached->GetComponent<ActionList>()) {
      list->Add<ActionSaveOrLoad>(ActionSaveOrLoad::Mode::Autosave);
      list->Add<ActionTriggerAchievement>("24_Shiny_new_Shield");
    }
}

// Where the gate guard's bait goes, where she waits for it to work, and the point beside the gate
// where her unlocker reaches the gate.
const Vector3 BAIT{-2.6f, 0, 2.0f};
const Vector3 WAITING{-0.2f, 0, -1.4f};
const Vector3 BESIDEGATE{1.05f, 0, -0.9f};
const Vector3 INTOVAULT{3.6f, 0, 0};

}  // namespace

bool AutoplayChase(AutoplayDriver& driver) {
  World& world = driver.GetWorld();
  Character* she = world.Get<Framework>().Player();
  GameObject* guard = world.Find(ChaseDemoScene::HologhoulName(ChaseDemoScene::GATEGUARD));
  auto* goal = world.FindObjectOfType<ChaseGoal>();
  if (!she || !guard || !goal) return false;
  auto walkTo = [&](const Vector3& point) {
    driver.ClickWorld(point);
    driver.StepUntil([&] { return !she->IsMovingAlongPath(); }, 300);
    driver.StepFrames(3);
  };
  auto logged = [&](const char* line) { return world.Log().Contains(line); };

  walkTo(ChaseDemoScene::ShieldPosition(0));
  walkTo({-4.2f, 0, 1.6f});
  walkTo(ChaseDemoScene::CheckpointPosition(1));

  // Into the sentry's reach: caught, she fades and comes back at the hall's checkpoint.
  driver.ClickWorld({-1.6f, 0, -1.2f});
  driver.StepUntil([&] { return logged("Chase: a hologhoul caught Daroraraz"); }, 300);
  driver.StepSeconds(2.0);
  driver.Snapshot("caught");

  walkTo(ChaseDemoScene::ShieldPosition(1));
  walkTo(BAIT);
  driver.ClickWorld(she->Position());  // on her own feet: the shield goes down as bait
  driver.StepFrames(10);               // its trigger comes on and finds her standing on it
  walkTo({-2.2f, 0, -0.2f});
  walkTo(WAITING);
  const Vector3 guardHome = ChaseDemoScene::HologhoulHome(ChaseDemoScene::GATEGUARD);
  driver.StepUntil([&] { return FlatDistance(guard->GetTransform().Position(), guardHome) > 2.2f; }, 600);
  walkTo(BESIDEGATE);
  walkTo(INTOVAULT);
  driver.StepSeconds(1.0);
  driver.Snapshot("gate-open");

  walkTo(ChaseDemoScene::ShieldPosition(2));
  walkTo(ChaseDemoScene::EndPosition());
  driver.StepFrames(10);
  return goal->solved;
}

DemoScene MakeChaseScene() {
  return {"chase", "buffer chase: collect shields, lure a hologhoul with bait, slip through the gate", Build,
          AutoplayChase};
}

}  // namespace quillow::app
