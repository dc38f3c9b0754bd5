#pragma once
// One of the program's built-in scenes: how to build it, and the script that plays it through
// input. The script returns whether the puzzle ended up solved.
#include <functional>
#include <string>

#include "app/AutoplayDriver.h"

namespace quillow::app {

struct DemoScene {
  std::string name;
  std::string summary;
  std::function<void(World&)> build;
  std::function<bool(AutoplayDriver&)> autoplay;
};

}  // namespace quillow::app
