#include "platform/ui/GraphicRaycaster.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/RegisteredComponents.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace quillow {

namespace {
// A canvas shows nothing while it, or one it lies in, is disabled.
bool CanvasShown(const Canvas& canvas) {
  for (const GameObject* o = &canvas.GetGameObject(); o; o = o->Parent())
    if (const Canvas* c = o->GetComponent<Canvas>())
      if (!c->Enabled()) return false;
  return true;
}
}  // namespace

Canvas* GraphicRaycaster::GetCanvas() const { return GetComponent<Canvas>(); }

void GraphicRaycaster::Awake() { RegisteredComponents<GraphicRaycaster>::Changed(GetWorld()); }

void GraphicRaycaster::OnDestroy() { RegisteredComponents<GraphicRaycaster>::Changed(GetWorld()); }

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
  const auto hits = Raycast(eventData.position);
  results.insert(results.end(), hits.begin(), hits.end());
}

std::vector<RaycastResult> GraphicRaycaster::Raycast(Vector2 screenPoint) {
  std::vector<RaycastResult> hits;
  Canvas* canvas = GetCanvas();
  if (!IsActiveAndEnabled() || !canvas || !CanvasShown(*canvas)) return hits;
  const int sortingOrder = canvas->EffectiveSortingOrder();

  // Drawing order is the order of a walk down the root canvas's hierarchy, parents first; nested
  // canvases share the numbering so their depths compare with the root's.
  GameObject& root = canvas->RootCanvas()->GetGameObject();
  int depth = 0;
  std::vector<GameObject*>& stack = walk_;
  stack.assign(1, &root);
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    if (o->IsDestroyed() || !o->ActiveInHierarchy()) continue;
    const int here = depth++;
    // Under the point first: most graphics are not, and their canvas need not be looked up.
    o->VisitComponents<Graphic>([&](Graphic* g) {
      if (g->Raycast(screenPoint) && g->GetCanvas() == canvas)
        hits.push_back(RaycastResult{o, g, this, sortingOrder, here, screenPoint});
      return true;
    });
    const auto& children = o->GetTransform().Children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->GetGameObject());
  }
  std::stable_sort(hits.begin(), hits.end(),
                   [](const RaycastResult& a, const RaycastResult& b) { return a.depth > b.depth; });
  return hits;
}

}  // namespace quillow
