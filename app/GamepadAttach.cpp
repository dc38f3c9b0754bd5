/*
 * Gives the current input module a standard controller and turns the gamepad path on; without a
 * module nothing is attached.
 */
#include "app/GamepadAttach.h"

#include <memory>

#include "game/input/ControllerInputModule.h"
#include "game/input/StandardController.h"

namespace quillow::app {

void AttachStandardGamepad(World& world) {
  // me() takes no world, so the right one must be current first.
  world.MakeCurrent();
  if (ControllerInputModule* module = ControllerInputModule::me()) {
    auto controller = std::make_unique<StandardController>();
    controller->InitGamePad();
    module->AttachController(std::move(controller));
    ControllerInputModule::DeactivateGamePad() = false;
  }
}

}  // namespace quillow::app
