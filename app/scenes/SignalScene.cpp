// The control room under the signal-line sheet. Autoplay watches the fixed-step refreshes and
// takes a snapshot at two refreshes that show the line, so the pictures show the line at two
// heights over two different sets of cells.
#include "app/scenes/DemoScenes.h"
#include "game/puzzles/buffer/BufferSounds.h"
#include "game/puzzles/buffer/signal/CrackleC.h"
#include "game/rooms/SignalDemoScene.h"
#include "game/shell/RoomMusic.h"

namespace quillow::app {

namespace {

void Build(World& world) {
  AddSceneCommon(world);
  RoomMusic::AddTo(world, "EngineRoom");
  CrackleC& crackle = SignalDemoScene::Build(world);
  BufferSounds::AddToSignalSheet(world, crackle);
}

bool Autoplay(AutoplayDriver& driver) {
  World& world = driver.GetWorld();
  auto* crackle = world.FindObjectOfType<CrackleC>();
  if (!crackle) return false;
  int shown = 0;
  float lastShownAt = -2;
  // Ten seconds at most: the noise keeps the line hidden for a while at times.
  for (int frame = 0; frame < 600 && shown < 2; ++frame) {
    const auto uploads = crackle->GetModTexture() ? crackle->GetModTexture()->ApplyCount() : 0;
    driver.StepFrames(1);
    if (!crackle->GetModTexture() || crackle->GetModTexture()->ApplyCount() == uploads) continue;
    const float linePos = crackle->GetEffectMaterial()->GetFloat("_LinePos");
    if (linePos < 0 || std::abs(linePos - lastShownAt) < 0.05f) continue;
    lastShownAt = linePos;
    driver.Snapshot(++shown == 1 ? "line-first-refresh" : "line-later-refresh");
    driver.StepSeconds(0.5);
  }
  return shown == 2;
}

}  // namespace

DemoScene MakeSignalScene() {
  return {"signal", "signal line: the control room under a sheet of drifting line, specks and flickering cells", Build,
          Autoplay};
}

}  // namespace quillow::app
