/*
 * Installs the game's two handlers in the framework's save system when the first such component
 * awakes in a world; later ones find the flag set and return.
 */
#include "game/save/SaveFileOverrider.h"

#include <memory>

#include "game/save/OptionsFileHandlerMediator.h"
#include "game/save/SaveFileHandlerMediator.h"
#include "platform/core/World.h"
#include "platform/framework/Framework.h"

namespace quillow {

namespace {
struct SaveFileOverriderStatics {
  bool initialized = false;
};
}  // namespace

bool& SaveFileOverrider::initialized() { return World::Current().Get<SaveFileOverriderStatics>().initialized; }

void SaveFileOverrider::Awake() {
  if (initialized()) return;
  World& world = GetWorld();
  world.Log().Info("initializing SaveFileOverrider");
  initialized() = true;
  // This call also makes the choice of back-end. On null the framework's handlers stay, and the
  // flag remains set.
  if (!SaveFileHandlerMediator::GetSaveDataHandlerInterface()) return;
  Framework& framework = world.Get<Framework>();
  framework.Saves().SetSaveFileHandler(std::make_shared<SaveFileHandlerMediator>(framework));
  framework.Saves().SetOptionsFileHandler(std::make_shared<OptionsFileHandlerMediator>(framework));
}

}  // namespace quillow
