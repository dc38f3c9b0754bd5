/*
 * Starts a hotspot's use interaction, times its highlight, and reports its creation and
 * destruction to the registry that HotspotSystem visits.
 */
#include "platform/framework/Hotspot.h"

#include "platform/core/RegisteredComponents.h"
#include "platform/core/World.h"
#include "platform/framework/Framework.h"

namespace quillow {

void Hotspot::RunUseInteraction() {
  ActionListManager& lists = GetWorld().Get<Framework>().ActionLists();
  // The asset wins when both are set; with neither, nothing runs.
  if (useActionList) lists.Run(useActionList);
  else if (ActionList* list = useSceneList.Get()) lists.Run(*list);
}

// A later call replaces the end time, even with an earlier one.
void Hotspot::Flash(float seconds) { flashUntil_ = GetWorld().Clock().RealtimeSinceStartup() + seconds; }

void Hotspot::Awake() { RegisteredComponents<Hotspot>::Changed(GetWorld()); }

void Hotspot::OnDestroy() { RegisteredComponents<Hotspot>::Changed(GetWorld()); }

bool Hotspot::IsFlashing() const { return IsOn() && GetWorld().Clock().RealtimeSinceStartup() < flashUntil_; }

}  // namespace quillow
