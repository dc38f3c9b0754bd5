/*
 * Turns mouse and touch state into press, release and click calls on interface components, and
 * keeps one selected object for text input. A press raycasts, tells the handlers it finds and
 * leaves a record in presses_; the release takes that record back, raycasts again and clicks only
 * if both ends resolve to the same click handler. Every change of selection goes through
 * SetSelectedGameObject, including the clearing a press may cause.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/RegisteredComponents.h"
#include "platform/core/World.h"
#include "platform/input/InputManager.h"
#include "platform/ui/EventDispatch.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Gui.h"
#include "platform/ui/InputField.h"

namespace quillow {

namespace {
// The enabled event systems of a run, in the order they were enabled; the first is current.
struct EnabledEventSystems {
  std::vector<EventSystem*> list;
};

// The left button's id in PointerEventData. Update reads no other button, so the events built here
// leave their button field at Left.
constexpr int MOUSE_POINTER_ID = -1;

Vector2 MoveVector(MoveDirection direction) {
  switch (direction) {
    case MoveDirection::Left:
      return {-1, 0};
    case MoveDirection::Right:
      return {1, 0};
    case MoveDirection::Up:
      return {0, 1};
    case MoveDirection::Down:
      return {0, -1};
    case MoveDirection::None:
      break;
  }
  return {0, 0};
}
}  // namespace

EventSystem* EventSystem::Current(World& world) {
  const auto& list = world.Get<EnabledEventSystems>().list;
  return list.empty() ? nullptr : list.front();
}

void EventSystem::OnEnable() {
  auto& list = GetWorld().Get<EnabledEventSystems>().list;
  // An event system already listed keeps its place, so enabling it again can't change which one is
  // current.
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

// The next one in enabling order becomes current. With the presses cleared, a later release finds
// no record and sends neither an up nor a click; the selection stays.
void EventSystem::OnDisable() {
  std::erase(GetWorld().Get<EnabledEventSystems>().list, this);
  presses_.clear();
}

void EventSystem::Start() {
  if (GameObject* first = firstSelected_.Get()) SetSelectedGameObject(first);
}

void EventSystem::SetSelectedGameObject(GameObject* selected) {
  // True while the handlers below run, so a handler that tries to change the selection is refused
  // and logged instead of recursing.
  if (selecting_) {
    GetWorld().Log().Error("Attempting to select " + (selected ? selected->Name() : std::string("nothing")) +
                           " while already selecting an object.");
    return;
  }
  GameObject* old = selected_.Get();
  if (old == selected) return;
  selecting_ = true;
  // Both calls share this record, so a used flag set during deselection is still set when the new
  // object's handlers see it. The old object's handlers run before selected_ changes, the new
  // one's after.
  BaseEventData data;
  data.eventSystem = this;
  if (old) EventDispatch::Execute<IDeselectHandler>(*old, [&](IDeselectHandler& h) { h.OnDeselect(data); });
  selected_ = selected;
  if (selected) EventDispatch::Execute<ISelectHandler>(*selected, [&](ISelectHandler& h) { h.OnSelect(data); });
  // Reached even when a handler throws, because Execute catches it; otherwise the selection would
  // stay locked.
  selecting_ = false;
}

bool EventSystem::SendSubmit(GameObject& target) {
  BaseEventData data;
  data.eventSystem = this;
  return EventDispatch::Execute<ISubmitHandler>(target, [&](ISubmitHandler& h) { h.OnSubmit(data); });
}

bool EventSystem::SendMove(GameObject& target, MoveDirection direction) {
  AxisEventData data;
  data.eventSystem = this;
  data.moveDir = direction;
  data.moveVector = MoveVector(direction);
  return EventDispatch::Execute<IMoveHandler>(target, [&](IMoveHandler& h) { h.OnMove(data); });
}

bool EventSystem::SendText(std::string_view typed) {
  GameObject* selected = selected_.Get();
  if (!selected) return false;
  bool taken = false;
  // AppendText stands left of the || so that it runs for every field, even after one has taken the
  // text.
  for (InputField* field : EventDispatch::HandlersOn<InputField>(*selected)) taken = field->AppendText(typed) || taken;
  return taken;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const {
  std::vector<RaycastResult> all;
  // An immediate-mode window drawn over the canvases takes the point (the bug reporter's painter
  // over its form and toggle).
  if (const Gui* gui = GetWorld().TryGet<Gui>(); gui && gui->CoversScreenPoint(screenPoint)) return all;
  // The world's raycasters in scene order, from a list kept between presses.
  RegisteredComponents<GraphicRaycaster>::Visit(GetWorld(), [&all, screenPoint](GraphicRaycaster* raycaster) {
    if (raycaster->IsDestroyed()) return true;
    auto hits = raycaster->Raycast(screenPoint);
    all.insert(all.end(), hits.begin(), hits.end());
    return true;
  });
  // Each raycaster's hits are in drawing order already; across canvases the sorting order decides.
  std::stable_sort(all.begin(), all.end(), [](const RaycastResult& a, const RaycastResult& b) {
    // Sorting order beats depth: a hit at order 30000 and depth 1 precedes one at order 0 and
    // depth 50. Full ties keep the order in which the raycasters were visited.
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    return a.depth > b.depth;
  });
  return all;
}

bool EventSystem::IsPointerOverGameObject() const {
  const InputManager& input = GetWorld().Get<InputManager>();
  for (const auto& touch : input.Touches())
    if (!RaycastAll(touch.position).empty()) return true;
  const Vector3 mouse = input.MousePosition();
  return !RaycastAll({mouse.x, mouse.y}).empty();
}

void EventSystem::Update() {
  if (Current(GetWorld()) != this) return;
  const InputManager& input = GetWorld().Get<InputManager>();
  // A touch screen also reports its first finger as the mouse; with fingers on the screen the
  // touches alone count, so a tap is one click, not two.
  if (!input.Touches().empty()) {
    for (const auto& touch : input.Touches()) {
      if (touch.phase == TouchPhase::Began) PointerPressed(touch.fingerId, touch.position);
      else if (touch.phase == TouchPhase::Ended) PointerReleased(touch.fingerId, touch.position);
      else if (touch.phase == TouchPhase::Canceled)
        std::erase_if(presses_, [&](const Press& p) { return p.pointerId == touch.fingerId; });
    }
    return;
  }
  const Vector3 mouse = input.MousePosition();
  // Down goes first, so a press and release reported in the same frame leave a record for the
  // release to find.
  if (input.GetMouseButtonDown(0)) PointerPressed(MOUSE_POINTER_ID, {mouse.x, mouse.y});
  if (input.GetMouseButtonUp(0)) PointerReleased(MOUSE_POINTER_ID, {mouse.x, mouse.y});
}

void EventSystem::PointerPressed(int pointerId, Vector2 position) {
  // A pointer has at most one record; an earlier press whose release never came is dropped without
  // an up event.
  std::erase_if(presses_, [&](const Press& p) { return p.pointerId == pointerId; });
  const auto hits = RaycastAll(position);
  GameObject* over = hits.empty() ? nullptr : hits.front().gameObject;

  PointerEventData data;
  data.eventSystem = this;
  data.pointerId = pointerId;
  data.position = position;
  data.pressPosition = position;
  if (!hits.empty()) data.pointerCurrentRaycast = hits.front();

  // Pressing anywhere but on the selected control takes the selection away from it.
  if (EventDispatch::GetEventHandler<ISelectHandler>(over) != selected_.Get()) SetSelectedGameObject(nullptr);
  if (!over) {
    presses_.push_back(Press{pointerId, position, nullptr, nullptr, nullptr});
    return;
  }
  data.rawPointerPress = over;
  GameObject* pressed = EventDispatch::ExecuteHierarchy<IPointerDownHandler>(
      *over, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  // Looked up after the down handlers, so it reflects what they switched on or off. Without a down
  // handler, the click object takes the press and so receives the up.
  GameObject* click = EventDispatch::GetEventHandler<IPointerClickHandler>(over);
  if (!pressed) pressed = click;
  presses_.push_back(Press{pointerId, position, pressed, over, click});
}

void EventSystem::PointerReleased(int pointerId, Vector2 position) {
  auto it = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.pointerId == pointerId; });
  if (it == presses_.end()) return;
  // Copied and removed before any handler runs, since a handler that disables this event system
  // clears presses_ and would invalidate the iterator.
  const Press press = *it;
  presses_.erase(it);

  const auto hits = RaycastAll(position);
  GameObject* over = hits.empty() ? nullptr : hits.front().gameObject;
  PointerEventData data;
  data.eventSystem = this;
  data.pointerId = pointerId;
  data.position = position;
  data.pressPosition = press.pressPosition;
  data.pointerPress = press.press.Get();
  data.rawPointerPress = press.rawPress.Get();
  if (!hits.empty()) data.pointerCurrentRaycast = hits.front();

  if (GameObject* pressed = press.press.Get())
    EventDispatch::Execute<IPointerUpHandler>(*pressed, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  // A click needs the release over the same control that took the press.
  GameObject* click = press.click.Get();
  // Both ends resolve to the nearest handler upwards, so pressing a button's label and releasing
  // on its icon still clicks the button. The null test matters because two misses would compare
  // equal. An up handler that deactivates the control prevents the click, as inactive objects
  // yield no handlers.
  if (click && click == EventDispatch::GetEventHandler<IPointerClickHandler>(over)) {
    data.clickCount = 1;
    EventDispatch::Execute<IPointerClickHandler>(*click, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  }
}

}  // namespace quillow
