#include "game/input/ControllerInputModule.h"

#include "platform/core/World.h"

namespace quillow {

void ControllerInputModule::Awake() {
  GetWorld().DontDestroyOnLoad(GetGameObject());
  SetMe(this);
}

void ControllerInputModule::OnEnable() {}

void ControllerInputModule::OnDisable() {}

void ControllerInputModule::AttachController(std::unique_ptr<IGameControllerInterface> controller) {
  controller_ = std::move(controller);
}

void ControllerInputModule::Update() {
  if (!me()) SetMe(this);
  gamePadFoundCache() = -1;
  if (controller_) controller_->CheckCall();
}

}  // namespace quillow
