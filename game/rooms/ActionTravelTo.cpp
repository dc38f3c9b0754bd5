/*
 * Checks the room name against the world's registered scenes and then changes to the loading
 * scene; an empty or unknown name logs a warning and leaves the current scene in place.
 */
#include "game/rooms/ActionTravelTo.h"

#include "game/rooms/GameRoomNames.h"
#include "game/rooms/RoomTravel.h"
#include "platform/core/World.h"
#include "platform/framework/Framework.h"

namespace quillow::rooms {

ActionTravelTo::ActionTravelTo(std::string destination) : room(std::move(destination)) {
  category = ActionCategory::Custom;
  title = "Go to room";
  description = "Goes to a room through the loading screen";
}

float ActionTravelTo::Run() {
  World& world = GetWorld();
  if (room.empty() || !world.HasScene(room)) {
    world.Log().Warning("Go to room: there is no room '" + room + "'");
    return 0;
  }
  // Noted before the scene change, since the loading scene learns from here where to go on to.
  world.Get<RoomTravel>().destination = room;
  GetFramework().ChangeScene(LOADING);
  return 0;
}

}  // namespace quillow::rooms
