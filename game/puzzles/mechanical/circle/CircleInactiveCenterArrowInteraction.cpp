/*
 * Passes a press on to the attached action list; without one, nothing happens.
 */
#include "game/puzzles/mechanical/circle/CircleInactiveCenterArrowInteraction.h"

#include "platform/framework/ActionList.h"

namespace quillow {

void CircleInactiveCenterArrowInteraction::Pressed() {
  if (ActionList* list = ArrowPressedInactive.Get()) list->Interact();
}

}  // namespace quillow
