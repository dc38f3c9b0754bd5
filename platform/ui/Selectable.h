#pragma once
// Base of the controls that can be selected and used: buttons, toggles, drop-downs, input fields.
// A control that is not interactable (or not active and enabled) ignores clicks and submits.
// Navigation moves the selection to the control found in the pushed direction, or to the one
// named for that direction.
#include "platform/core/Behaviour.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Ref.h"
#include "platform/ui/EventHandlers.h"

namespace quillow {

class Graphic;
class RectTransform;

enum class NavigationMode { None, Horizontal, Vertical, Automatic, Explicit };

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IMoveHandler {
 public:
  struct Navigation {
    NavigationMode mode = NavigationMode::Automatic;
    Ref<Selectable> selectOnUp;
    Ref<Selectable> selectOnDown;
    Ref<Selectable> selectOnLeft;
    Ref<Selectable> selectOnRight;
  };

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable);
  // Interactable, and active and enabled.
  bool IsInteractable() const;

  // The graphic the control is drawn with (its image), if any.
  Graphic* TargetGraphic() const { return targetGraphic_.Get(); }
  void SetTargetGraphic(Graphic* graphic);

  const Navigation& GetNavigation() const { return navigation_; }
  void SetNavigation(Navigation navigation) { navigation_ = std::move(navigation); }
  // The control a step in this direction leads to, or nullptr.
  Selectable* FindSelectableOnLeft() const;
  Selectable* FindSelectableOnRight() const;
  Selectable* FindSelectableOnUp() const;
  Selectable* FindSelectableOnDown() const;
  // The nearest interactable control lying in a screen direction.
  Selectable* FindSelectable(Vector2 direction) const;

  // Makes this the current event system's selected object.
  void Select();
  bool IsSelected() const { return selected_; }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;
  void OnMove(AxisEventData& eventData) override;

  void Awake() override;
  void OnDisable() override;

 private:
  bool interactable_ = true;
  bool selected_ = false;
  Ref<Graphic> targetGraphic_;
  Navigation navigation_;
};

}  // namespace quillow
