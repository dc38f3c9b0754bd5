#pragma once
// What the browser test asks the page: where a player would press next in the scene being
// played, in CSS pixels of the canvas (top-left origin). The test then presses there with real
// mouse or touch events, so everything else goes the way it goes for a player.
#include <string>

#include "platform/core/World.h"

namespace quillow::app {

void SetWebTestScene(World& world, std::string scene);

}  // namespace quillow::app
