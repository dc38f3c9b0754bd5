#pragma once
// Opens the demo scene's puzzle as the scene starts, the way a room's entry sequence would.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace quillow {

class CirclePuzzleController;

class CirclePuzzleDemoStarter : public Component {
 public:
  Ref<CirclePuzzleController> puzzle;

  void Start() override;
};

}  // namespace quillow
