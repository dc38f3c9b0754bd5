/*
 * Builds the scene list on the first call and hands back that same vector afterwards, so pointers
 * into it stay good while the program runs.
 */
#include "app/DemoSceneCatalog.h"

#include "app/scenes/DemoScenes.h"

namespace quillow::app {

const std::vector<DemoScene>& DemoSceneCatalog() {
  static const std::vector<DemoScene> scenes{
      MakeSlideScene(),        MakeCircleScene(),    MakeSigilWheelScene(), MakeChaseScene(),
      MakeSignalScene(),       MakeFogScene(),       MakeMenusScene(),      MakeShellScene(),
      MakeAchievementsScene(), MakeBugReportScene(), MakeGameScene(),
  };
  return scenes;
}

}  // namespace quillow::app
