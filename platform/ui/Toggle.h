#pragma once
// An on/off control: a click or a submit flips it while it is interactable, and every change of
// the value is told to the onValueChanged listeners.
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace quillow {

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
 public:
  UiEvent<bool> onValueChanged;

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on) { isOn_ = on; }

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSubmit(BaseEventData& eventData) override;

 private:
  void Flip();
  bool isOn_ = true;
};

}  // namespace quillow
