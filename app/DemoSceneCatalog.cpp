#include "app/DemoSceneCatalog.h"

namespace quillow::app {

const std::vector<DemoScene>& DemoSceneCatalog() {
  static const std::vector<DemoScene> scenes{};
  return scenes;
}

}  // namespace quillow::app
