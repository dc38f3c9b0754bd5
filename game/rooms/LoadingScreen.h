#pragma once
// The "Loading" room's one job: a moment after it comes up, go on to the room the door (or the
// title) asked for; to the title when nothing was asked.
#include "platform/core/Behaviour.h"
#include "platform/core/Routine.h"

namespace quillow::rooms {

class LoadingScreen : public Behaviour {
 public:
  // Real seconds the screen shows.
  float seconds = 0.4f;
  void Start() override;

 private:
  Routine GoOn();
};

}  // namespace quillow::rooms
