/*
 * Waits in a coroutine begun by Start, then takes the destination out of RoomTravel and hands it
 * to the framework.
 */
#include "game/rooms/LoadingScreen.h"

#include "game/rooms/GameRoomNames.h"
#include "game/rooms/RoomTravel.h"
#include "platform/core/World.h"
#include "platform/framework/Framework.h"

namespace quillow::rooms {

void LoadingScreen::Start() { StartCoroutine(GoOn()); }

Routine LoadingScreen::GoOn() {
  co_await WaitForSecondsRealtime{seconds};
  World& world = GetWorld();
  std::string next = world.Get<RoomTravel>().destination;
  // Emptied after the copy, so an old request cannot steer a later pass.
  world.Get<RoomTravel>().destination.clear();
  if (next.empty() || !world.HasScene(next)) next = INTRO;
  world.Get<Framework>().ChangeScene(next);
}

}  // namespace quillow::rooms
