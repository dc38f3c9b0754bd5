#pragma once
// Small builders for user-interface test scenes: a canvas with a raycaster, and elements placed by
// their lower-left corner in canvas units (on an unscaled canvas, screen pixels).
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace quillow::testing {

inline GameObject& MakeCanvas(World& world, const std::string& name, int sortingOrder = 0) {
  GameObject& object = world.CreateObject(name);
  object.AddComponent<Canvas>().SetSortingOrder(sortingOrder);
  object.AddComponent<GraphicRaycaster>();
  return object;
}

inline RectTransform& Place(GameObject& object, Rect rect) {
  RectTransform& rt = RectTransform::Ensure(object);
  rt.SetAnchors({0, 0}, {0, 0});
  rt.SetPivot({0, 0});
  rt.SetAnchoredPosition({rect.x, rect.y});
  rt.SetSizeDelta({rect.width, rect.height});
  return rt;
}

// An object with an image at that rectangle under the parent.
inline GameObject& MakeImage(World& world, const std::string& name, GameObject& parent, Rect rect) {
  GameObject& object = world.CreateObject(name, &parent.GetTransform());
  Place(object, rect);
  object.AddComponent<Image>();
  return object;
}

inline EventSystem& MakeEventSystem(World& world) {
  return world.CreateObject("EventSystem").AddComponent<EventSystem>();
}

}  // namespace quillow::testing
