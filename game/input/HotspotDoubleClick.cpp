#include "game/input/HotspotDoubleClick.h"

#include "platform/core/World.h"
#include "platform/framework/Framework.h"
#include "platform/input/InputManager.h"

namespace quillow {

namespace {
// A second tap counts when it begins this long after the first one ended (seconds of game time):
// sooner is the same tap bouncing, later is a new decision.
constexpr float DOUBLE_TAP_MIN_GAP = 0.05f;
constexpr float DOUBLE_TAP_MAX_GAP = 1.0f;
}  // namespace

void HotspotDoubleClick::Start() {
  myHotspot = GetComponent<Hotspot>();
  hsFound = static_cast<bool>(myHotspot);
}

void HotspotDoubleClick::Update() {
  World& world = GetWorld();
  Framework* framework = world.TryGet<Framework>();
  Hotspot* hotspot = myHotspot.Get();
  if (!framework || !hsFound || !hotspot || !hotspot->Enabled()) return;
  InputManager& input = world.Get<InputManager>();
  if (input.TouchCount() < 1) return;

  HotspotSystem& hotspots = framework->Hotspots();
  if (!hotspots.IsCursorOverHotspot() || hotspots.LastOrActiveHotspot() != hotspot) return;

  if (ActionList* interaction = ExecuteOnDoubleClickInteraction.Get(); interaction && interaction->IsRunning()) {
    world.Log().Info("actionlist is running, cancel click detection");
    return;
  }

  const Touch touch = input.GetTouch(0);
  const float now = static_cast<float>(world.Clock().Time());
  if (touch.phase == TouchPhase::Ended) {
    lastClickTime = now;
    hadTap_ = true;
  } else if (touch.phase == TouchPhase::Began) {
    // Only a tap that really ended before makes this one a second tap: lastClickTime starts at
    // 0, which would make any single tap in the first second of a run a double tap.
    const float gap = now - lastClickTime;
    if (hadTap_ && gap > DOUBLE_TAP_MIN_GAP && gap < DOUBLE_TAP_MAX_GAP && !framework->Menus().IsCursorOverMenu())
      TakeExit();
  }
}

void HotspotDoubleClick::TakeExit() {
  World& world = GetWorld();
  if (debug) world.Log().Info("TakeExit");
  Framework* framework = world.TryGet<Framework>();
  if (!framework) return;
  if (framework->Hotspots().IsWalkingToHotspot()) framework->Hotspots().StopWalkingToHotspot();
  if (ActionList* list = ExecuteOnDoubleClick.Get()) {
    if (debug) world.Log().Info("ExecuteOnDoubleClick");
    framework->ActionLists().Run(*list);
  } else if (ActionList* list = ExecuteOnDoubleClickInteraction.Get()) {
    if (debug) world.Log().Info("ExecuteOnDoubleClickInteraction");
    framework->ActionLists().Run(*list);
  }
}

}  // namespace quillow
