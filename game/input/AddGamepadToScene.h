#pragma once
// Marks a scene as one that wants a controller object: it holds the template the scene's author
// set. Nothing creates the controller from it in this build (the gamepad path is off).
#include "platform/core/Component.h"

namespace quillow {

struct Template;

class AddGamepadToScene : public Component {
 public:
  // Scene setting.
  const Template* controllerTemplate = nullptr;

  void Start() override {}
};

}  // namespace quillow
