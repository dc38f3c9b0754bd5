#pragma once
#include <vector>

#include "app/DemoScene.h"

namespace quillow::app {

// The program's built-in scenes, in the order autoplay plays them.
const std::vector<DemoScene>& DemoSceneCatalog();

}  // namespace quillow::app
