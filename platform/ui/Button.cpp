/*
 * Turns left clicks and submits into one onClick call, dropped while the button is not
 * interactable.
 */
#include "platform/ui/Button.h"

namespace quillow {

void Button::Press() {
  if (!IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button != PointerButton::Left) return;
  Press();
}

void Button::OnSubmit(BaseEventData&) { Press(); }

}  // namespace quillow
