#pragma once
// On a drop-down's list: when it first becomes active it takes the graphic raycaster off its
// object and, one frame later, the canvas, so the list is drawn and hit as part of the panel.
#include "platform/core/Behaviour.h"

namespace quillow {

class DropdownFix : public Behaviour {
 public:
  void Start() override;

 private:
  Routine RemoveCanvasNextFrame();
};

}  // namespace quillow
