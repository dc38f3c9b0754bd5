/*
 * Clicks and submits share Flip's interactable check, which SetIsOn skips; listeners run after the
 * new value is stored.
 */
#include "platform/ui/Toggle.h"

namespace quillow {

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  isOn_ = on;
  onValueChanged.Invoke(isOn_);
}

void Toggle::Flip() {
  if (!IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) return;
  Flip();
}

void Toggle::OnSubmit(BaseEventData&) { Flip(); }

}  // namespace quillow
