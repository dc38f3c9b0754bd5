/*
 * Hands sceneName to the framework's ChangeScene and returns 0, so the action asks for no wait of
 * its own.
 */
#include "platform/framework/actions/ActionChangeScene.h"

#include "platform/framework/Framework.h"

namespace quillow {

ActionChangeScene::ActionChangeScene(std::string scene) : sceneName(std::move(scene)) {
  category = ActionCategory::Scene;
  title = "Switch";
  description = "Moves the player to a new scene.";
}

float ActionChangeScene::Run() {
  GetFramework().ChangeScene(sceneName);
  return 0;
}

}  // namespace quillow
