/*
 * Works out where an element lies on the screen from its anchors, pivot, offsets and scale. The
 * other measurements all come from Place, which walks up the parents on each call and stores
 * nothing, so a change shows at once.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"

namespace quillow {

RectTransform& RectTransform::Ensure(GameObject& object) {
  if (RectTransform* existing = object.GetComponent<RectTransform>()) return *existing;
  return object.AddComponent<RectTransform>();
}

// With an anchor spread of 100 and a size delta of -20 the size is 80; asking for 150 adds 70, and
// 100 + 50 gives 150.
void RectTransform::SetSize(Vector2 size) {
  const Placement here = Place();
  // Only the anchors' spread is added to the size delta, so subtracting it gives the wanted size.
  sizeDelta_ += size - here.size;
}

RectTransform::Placement RectTransform::Place() const {
  World& world = GetWorld();
  const Vector2 screen{static_cast<float>(world.Screen().Width()), static_cast<float>(world.Screen().Height())};
  const Canvas* own = GetComponent<Canvas>();
  if (own && own->IsRootCanvas()) {
    // A root canvas covers the screen; its children are laid out in canvas units.
    const float s = own->ScaleFactor();
    return Placement{screen * 0.5f, Vector2{s, s}, screen / s, Vector2{0.5f, 0.5f}};
  }
  Placement parent;
  if (const RectTransform* p = ParentRectTransform()) parent = p->Place();
  else parent = Placement{Vector2{0, 0}, Vector2{1, 1}, screen, Vector2{0, 0}};

  // Parent coordinates have their zero at the parent's pivot. For a parent 200 wide with pivot 0.5
  // the left edge is -100, anchors 0.25 and 0.75 lie at -50 and 50, and a pivot of 0.5 with an
  // offset of 10 ends up at 10.
  const Vector2 parentMin = -parent.pivot * parent.size;
  const Vector2 anchorMinPoint = parentMin + anchorMin_ * parent.size;
  const Vector2 anchorMaxPoint = parentMin + anchorMax_ * parent.size;
  const Vector2 spread = anchorMaxPoint - anchorMinPoint;
  const Vector2 pivotInParent = anchorMinPoint + spread * pivot_ + anchoredPosition_;
  const Vector3 localScale = GetTransform().LocalScale();
  return Placement{parent.origin + parent.scale * pivotInParent, parent.scale * Vector2{localScale.x, localScale.y},
                   spread + sizeDelta_, pivot_};
}

Rect RectTransform::LocalRect() const {
  const Placement p = Place();
  const Vector2 min = -p.pivot * p.size;
  return Rect{min.x, min.y, p.size.x, p.size.y};
}

Vector2 RectTransform::Size() const { return Place().size; }

Rect RectTransform::ScreenRect() const {
  const Placement p = Place();
  const Vector2 a = p.origin + p.scale * (-p.pivot * p.size);
  const Vector2 b = p.origin + p.scale * ((Vector2{1, 1} - p.pivot) * p.size);
  // A negative scale mirrors the element; the rectangle itself stays the right way round.
  const Vector2 lo = glm::min(a, b);
  // Size 40, pivot 0 and scale -1 at origin 100 give the edges 100 and 60, so x is 60 and the
  // width 40.
  const Vector2 hi = glm::max(a, b);
  return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Vector2 RectTransform::ScreenPivot() const { return Place().origin; }

// Looks at the direct parent only; without a RectTransform there, Place lays the element out
// against the whole screen.
RectTransform* RectTransform::ParentRectTransform() const {
  const GameObject* parent = GetGameObject().Parent();
  return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::GetCanvas() const { return GetGameObject().GetComponentInParent<Canvas>(); }

}  // namespace quillow
