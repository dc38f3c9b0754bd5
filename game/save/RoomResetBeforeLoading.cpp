/*
 * Start subscribes to the framework's BeforeLoad event, and whenever it fires the handler asks the
 * world to load its active scene again by name. The lambda holds this, so the subscription must
 * not outlive the component.
 */
#include "game/save/RoomResetBeforeLoading.h"

#include "platform/core/World.h"
#include "platform/framework/Framework.h"

namespace quillow {

void RoomResetBeforeLoading::Start() {
  loadingBefore_ = GetWorld().Get<Framework>().Events().BeforeLoad.Subscribe([this] { OnLoadingBefore(); });
}

void RoomResetBeforeLoading::OnLoadingBefore() {
  World& world = GetWorld();
  world.Log().Info("OnLoadingBefore Hook for reloading current scene");
  world.LoadScene(world.ActiveSceneName());
}

}  // namespace quillow
