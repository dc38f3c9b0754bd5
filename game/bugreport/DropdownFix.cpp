/*
 * Strips the raycaster at once and the canvas a frame later from the object it sits on; a
 * component that is not there is simply skipped.
 */
#include "game/bugreport/DropdownFix.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"

namespace quillow {

void DropdownFix::Start() {
  if (auto* raycaster = GetComponent<GraphicRaycaster>()) GetWorld().Destroy(*raycaster);
  StartCoroutine(RemoveCanvasNextFrame());
}

Routine DropdownFix::RemoveCanvasNextFrame() {
  co_await WaitForNextFrame{};
  if (auto* canvas = GetComponent<Canvas>()) GetWorld().Destroy(*canvas);
}

}  // namespace quillow
