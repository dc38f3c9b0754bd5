#pragma once
// Pieces the input tests share: an input module in the scene, the gamepad path opened the way a
// platform layer opens it, and an action that counts its runs.
#include <memory>
#include <string>
#include <utility>

#include "game/input/AndroidController.h"
#include "game/input/ControllerInputModule.h"
#include "platform/core/World.h"
#include "platform/framework/Framework.h"
#include "tests/support/InputDriver.h"

namespace quillow::testing {

// Adds one to a shared counter each time its list runs.
class CountAction : public Action {
 public:
  explicit CountAction(std::shared_ptr<int> count) : count_(std::move(count)) {}
  float Run() override {
    ++*count_;
    return 0;
  }

 private:
  std::shared_ptr<int> count_;
};

inline std::shared_ptr<ActionListAsset> CountingList(const std::string& name, std::shared_ptr<int> count) {
  auto list = std::make_shared<ActionListAsset>(name);
  list->actionListType = ActionListType::RunInBackground;
  list->Add<CountAction>(std::move(count));
  return list;
}

inline ControllerInputModule& AddInputModule(World& world) {
  return world.CreateObject("InputModule").AddComponent<ControllerInputModule>();
}

// What a platform layer does to switch the gamepad on: a pad on joystick 1, a controller
// attached to the module (after the pad is there, so its first detection sees it) and the path
// opened. Steps one frame.
template <class C = AndroidController>
C& OpenGamepadPath(InputDriver& input, ControllerInputModule& module, bool connectPad = true) {
  if (connectPad) input.ConnectJoystick(1);
  input.StepFrames(1);
  auto controller = std::make_unique<C>();
  C& ref = *controller;
  module.AttachController(std::move(controller));
  ControllerInputModule::DeactivateGamePad() = false;
  return ref;
}

}  // namespace quillow::testing
