/*
 * Handles the selection of controls and the moves between them. Presses, moves and Select() ask
 * the event system to change the selected object, while the selected_ flag itself changes in
 * OnSelect, OnDeselect and OnDisable. A move goes from OnMove to the finder for its direction,
 * which returns the control named for it, searches the world with FindSelectable or yields
 * nothing, depending on the navigation mode.
 */
#include "platform/ui/Selectable.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace quillow {

namespace {
// Scaling the larger component to 1 puts the result on the border: for a 100 by 40 rectangle,
// direction (1, 0) gives the centre plus (50, 0).
Vector2 EdgePoint(const Rect& rect, Vector2 direction) {
  // The point where a ray from the centre in this direction leaves the rectangle.
  const float m = std::max(std::abs(direction.x), std::abs(direction.y));
  // A zero direction has no exit point and would divide by zero below.
  if (m <= 0) return rect.Center();
  const Vector2 d = direction / m;
  return rect.Center() + Vector2{d.x * rect.width * 0.5f, d.y * rect.height * 0.5f};
}
}  // namespace

void Selectable::Awake() {
  RectTransform::Ensure(GetGameObject());
  // A graphic assigned before waking is kept.
  if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::SetInteractable(bool interactable) {
  interactable_ = interactable;
  // Turning the control on again does not bring back a selection it gave up earlier.
  if (interactable) return;
  // A control that can no longer be used gives up the selection.
  if (EventSystem* es = EventSystem::Current(GetWorld()))
    if (es->CurrentSelectedGameObject() == &GetGameObject()) es->SetSelectedGameObject(nullptr);
}

void Selectable::SetTargetGraphic(Graphic* graphic) { targetGraphic_ = graphic; }

bool Selectable::IsInteractable() const { return interactable_ && IsActiveAndEnabled() && !IsDestroyed(); }

void Selectable::Select() {
  if (!IsInteractable()) return;
  if (EventSystem* es = EventSystem::Current(GetWorld())) es->SetSelectedGameObject(&GetGameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left || !IsInteractable()) return;
  // With navigation off a press leaves the selection alone, though Select() can still take it.
  if (navigation_.mode != NavigationMode::None && eventData.eventSystem)
    eventData.eventSystem->SetSelectedGameObject(&GetGameObject());
}

void Selectable::OnSelect(BaseEventData&) { selected_ = true; }

void Selectable::OnDeselect(BaseEventData&) { selected_ = false; }

// A disabled control stops counting as selected without waiting for OnDeselect.
void Selectable::OnDisable() { selected_ = false; }

void Selectable::OnMove(AxisEventData& eventData) {
  Selectable* next = nullptr;
  switch (eventData.moveDir) {
    case MoveDirection::Left:
      next = FindSelectableOnLeft();
      break;
    case MoveDirection::Right:
      next = FindSelectableOnRight();
      break;
    case MoveDirection::Up:
      next = FindSelectableOnUp();
      break;
    case MoveDirection::Down:
      next = FindSelectableOnDown();
      break;
    case MoveDirection::None:
      break;
  }
  // With no control that way the event stays unused and the selection stays put.
  if (!next) return;
  eventData.Use();
  if (eventData.eventSystem) eventData.eventSystem->SetSelectedGameObject(&next->GetGameObject());
}

Selectable* Selectable::FindSelectableOnLeft() const {
  // The named control is returned as it stands, without the tests FindSelectable puts to its
  // candidates.
  if (navigation_.mode == NavigationMode::Explicit) return navigation_.selectOnLeft.Get();
  if (navigation_.mode == NavigationMode::Automatic || navigation_.mode == NavigationMode::Horizontal)
    return FindSelectable({-1, 0});
  return nullptr;
}

Selectable* Selectable::FindSelectableOnRight() const {
  if (navigation_.mode == NavigationMode::Explicit) return navigation_.selectOnRight.Get();
  if (navigation_.mode == NavigationMode::Automatic || navigation_.mode == NavigationMode::Horizontal)
    return FindSelectable({1, 0});
  return nullptr;
}

Selectable* Selectable::FindSelectableOnUp() const {
  if (navigation_.mode == NavigationMode::Explicit) return navigation_.selectOnUp.Get();
  if (navigation_.mode == NavigationMode::Automatic || navigation_.mode == NavigationMode::Vertical)
    return FindSelectable({0, 1});
  return nullptr;
}

Selectable* Selectable::FindSelectableOnDown() const {
  if (navigation_.mode == NavigationMode::Explicit) return navigation_.selectOnDown.Get();
  if (navigation_.mode == NavigationMode::Automatic || navigation_.mode == NavigationMode::Vertical)
    return FindSelectable({0, -1});
  return nullptr;
}

Selectable* Selectable::FindSelectable(Vector2 direction) const {
  if (glm::dot(direction, direction) <= 0) return nullptr;
  direction = glm::normalize(direction);
  const RectTransform* own = GetComponent<RectTransform>();
  if (!own) return nullptr;
  const Vector2 from = EdgePoint(own->ScreenRect(), direction);
  // Favour controls straight ahead and near: the score is the forward distance over the squared
  // distance, so one far off to the side loses to one close in line.
  Selectable* best = nullptr;
  // Accepted scores are above zero, so the first candidate beats this start value; on a tie the
  // one found earlier stays.
  float bestScore = 0;
  for (Selectable* other : GetWorld().FindObjectsOfType<Selectable>()) {
    if (other == this || !other->IsInteractable() || other->navigation_.mode == NavigationMode::None) continue;
    const RectTransform* rect = other->GetComponent<RectTransform>();
    if (!rect) continue;
    // Measured from this control's edge to the other's centre. Going right, an offset of (100, 0)
    // scores 100 / 10000 = 0.01, (100, 100) scores 100 / 20000 = 0.005 and (50, 0) scores 0.02, so
    // the last wins.
    const Vector2 offset = rect->ScreenRect().Center() - from;
    const float ahead = glm::dot(direction, offset);
    // Drops controls behind or exactly beside the edge point, and also a zero offset, which would
    // divide by zero in the score.
    if (ahead <= 0) continue;
    const float score = ahead / glm::dot(offset, offset);
    if (score > bestScore) {
      bestScore = score;
      best = other;
    }
  }
  return best;
}

}  // namespace quillow
