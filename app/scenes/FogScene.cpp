// The vault under the fog of war. Autoplay points the mouse at the far side of the vault and
// presses space, so the player walks there and the cleared disc follows; then it waits for a
// lightning flash and for an ember burst to appear and clean itself up.
#include <cmath>

#include "app/scenes/DemoScenes.h"
#include "game/puzzles/buffer/effects/FogOfWarManager.h"
#include "game/rooms/FogDemoScene.h"
#include "game/shell/RoomMusic.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/framework/Framework.h"
#include "platform/input/InputManager.h"
#include "platform/render/Light.h"

namespace quillow::app {

namespace {

const Vector3 WALKTARGET{3.0f, 0.2f, 1.0f};

void Build(World& world) {
  AddSceneCommon(world);
  RoomMusic::AddTo(world, "Intro");
  FogDemoScene::Build(world);
  // The storm's thunder, heard with each flash.
  if (GameObject* thunder = world.Find("Thunder"))
    if (auto* source = thunder->GetComponent<AudioSource>()) source->SetClip(AudioClip::Create("Thunder", 3.9f));
}

// Whether the fog is clear over a floor point and fogged over another.
bool ClearAt(World& world, const Vector3& point) {
  FogOfWarManager* fog = FogOfWarManager::Instance();
  if (!fog || !fog->FogTexture()) return false;
  const Vector3 m = fog->GetTransform().Position();
  const int x = static_cast<int>(std::lround(fog->CenterPixel().x + (point.x - m.x) * fog->PixelsPerUnit()));
  const int y = static_cast<int>(std::lround(fog->CenterPixel().y + (point.z - m.z) * fog->PixelsPerUnit()));
  (void)world;
  return fog->FogTexture()->UploadedPixels()[static_cast<std::size_t>(y) * fog->FogTexture()->Width() + x].a == 0;
}

bool Autoplay(AutoplayDriver& driver) {
  World& world = driver.GetWorld();
  Character* player = world.Get<Framework>().Player();
  if (!player) return false;
  driver.StepFrames(2);
  const bool clearAtStart = ClearAt(world, FogDemoScene::PlayerStart()) && !ClearAt(world, WALKTARGET);
  driver.Snapshot("before-walk");

  driver.MoveMouse(driver.ScreenOf(WALKTARGET));
  InputManager& input = world.Get<InputManager>();
  input.SetKey("space", true);
  driver.StepFrames(1);
  input.SetKey("space", false);
  driver.StepUntil([&] { return !player->IsMovingAlongPath(); }, 600);
  driver.StepFrames(1);
  const bool followed = ClearAt(world, WALKTARGET) && !ClearAt(world, FogDemoScene::PlayerStart());
  driver.Snapshot("after-walk");

  Light* light = world.Find("Storm Light") ? world.Find("Storm Light")->GetComponent<Light>() : nullptr;
  const bool flashed = light && driver.StepUntil([&] { return light->Intensity() >= 0.3f; }, 600);
  if (!flashed) return false;
  driver.Snapshot("lightning-flash");

  // The burst's picture comes once the flash is over and the last burst has gone.
  driver.StepUntil([&] { return light->Intensity() <= 0 && world.Find("Spark Burst") == nullptr; }, 600);
  const bool spawned = driver.StepUntil([&] { return world.Find("Spark Burst") != nullptr; }, 600);
  if (spawned) driver.Snapshot("spark-burst");
  const bool cleaned = spawned && driver.StepUntil([&] { return world.Find("Spark Burst") == nullptr; }, 600);
  return clearAtStart && followed && flashed && cleaned;
}

}  // namespace

DemoScene MakeFogScene() {
  return {"fog", "scene effects: walk the player through a fogged vault under lightning, embers spark and vanish",
          Build, Autoplay};
}

}  // namespace quillow::app
