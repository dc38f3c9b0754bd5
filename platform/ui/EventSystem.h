#pragma once
// Routes input to the user interface: keeps the selected object, sends submit and move events to
// it when asked (the gamepad code does), and turns this frame's mouse clicks and touches into
// pointer events on the elements the raycasters find. Only the current event system (the first
// one enabled) reads the pointer.
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/MoveDirection.h"
#include "platform/ui/RaycastResult.h"

namespace quillow {

class GameObject;
class World;

class EventSystem : public Behaviour {
 public:
  // The event system input goes to, or nullptr when no enabled one is in the loaded scenes.
  static EventSystem* Current(World& world);

  GameObject* CurrentSelectedGameObject() const { return selected_.Get(); }
  // Deselects the old object and selects the new one (either may be nullptr).
  void SetSelectedGameObject(GameObject* selected);
  GameObject* FirstSelectedGameObject() const { return firstSelected_.Get(); }
  // Selected when the event system starts.
  void SetFirstSelectedGameObject(GameObject* first) { firstSelected_ = first; }

  // A submit (confirm) on the object; true if a component there took it.
  bool SendSubmit(GameObject& target);
  // A navigation step from the object; true if a component there took it.
  bool SendMove(GameObject& target, MoveDirection direction);
  // Typed text for the selected object (an input field); true if it took it. Hosts call this.
  bool SendText(std::string_view typed);

  // Every element of every enabled raycaster under the screen point (pixels, origin bottom left),
  // topmost first: higher canvas sorting orders, then later siblings and children.
  std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
  // Whether the mouse, or a touch, is over a user-interface element now.
  bool IsPointerOverGameObject() const;

  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  struct Press {
    int pointerId;
    Vector2 pressPosition;
    Ref<GameObject> press;
    Ref<GameObject> rawPress;
    Ref<GameObject> click;
  };
  void PointerPressed(int pointerId, Vector2 position);
  void PointerReleased(int pointerId, Vector2 position);

  Ref<GameObject> selected_;
  Ref<GameObject> firstSelected_;
  std::vector<Press> presses_;
  bool selecting_ = false;
};

}  // namespace quillow
