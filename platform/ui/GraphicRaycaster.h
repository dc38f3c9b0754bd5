#pragma once
// Finds the graphics of its canvas under a screen point. Sits on the canvas's object; a canvas
// without one cannot be clicked. Later siblings and children are drawn over earlier ones, so they
// come first.
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/EventData.h"
#include "platform/ui/RaycastResult.h"

namespace quillow {

class Canvas;
class GameObject;

class GraphicRaycaster : public Component {
 public:
  // The raycast-target graphics of this canvas under the point (screen pixels, origin bottom
  // left), topmost first. Empty when the raycaster, its canvas or a canvas above it is disabled.
  std::vector<RaycastResult> Raycast(Vector2 screenPoint);
  // The same for a pointer event's position, appended to the list.
  void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results);
  Canvas* GetCanvas() const;

  // The event system keeps a list of the world's raycasters; these tell it to list them afresh.
  void Awake() override;
  void OnDestroy() override;

 private:
  // Kept between raycasts so a press walks the canvas without allocating the walk.
  std::vector<GameObject*> walk_;
};

}  // namespace quillow
