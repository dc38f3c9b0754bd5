/*
 * Ties each room's name to the builder that makes it, then gives the framework the build order and
 * the loading scene. The builders capture nothing and receive the world when they run, so the
 * services reach them through the world.
 */
#include "game/rooms/GameRooms.h"

#include "game/rooms/BufferStreamRoom.h"
#include "game/rooms/EngineRoomRoom.h"
#include "game/rooms/GameRoomNames.h"
#include "game/rooms/GameRoomServices.h"
#include "game/rooms/Greenhouse1Room.h"
#include "game/rooms/IntroRoom.h"
#include "game/rooms/LoadingRoom.h"
#include "game/rooms/ObservatoryRoom.h"
#include "game/rooms/StudyRoom.h"
#include "platform/core/World.h"
#include "platform/framework/Framework.h"

namespace quillow::rooms {

void GameRooms::Register(World& world, const GameRoomServices& services) {
  // "Intro" stands for the whole set: once it is registered, a later call returns before the
  // services are replaced, so the first call's services stay.
  if (world.HasScene(INTRO)) return;
  world.Get<GameRoomServices>() = services;
  world.RegisterScene(INTRO, [](World& w) { IntroRoom::Build(w); });
  world.RegisterScene(LOADING, [](World& w) { LoadingRoom::Build(w); });
  world.RegisterScene(STUDY, [](World& w) { StudyRoom::Build(w); });
  world.RegisterScene(GREENHOUSE1, [](World& w) { Greenhouse1Room::Build(w); });
  world.RegisterScene(ENGINE_ROOM, [](World& w) { EngineRoomRoom::Build(w); });
  world.RegisterScene(BUFFER_STREAM, [](World& w) { BufferStreamRoom::Build(w); });
  world.RegisterScene(OBSERVATORY, [](World& w) { ObservatoryRoom::Build(w); });
  FrameworkSettings& settings = world.Get<Framework>().Settings();
  // Build numbers come from this array, not from the order of registration above, where "Loading"
  // comes second but has number 6.
  settings.scenesInBuild.assign(ROOMS_IN_BUILD.begin(), ROOMS_IN_BUILD.end());
  // Every change of room, and every save loaded, passes through the loading room.
  settings.loadingSceneName = LOADING;
}

void GameRooms::Start(World& world, const GameRoomServices& services) {
  Register(world, services);
  world.LoadScene(INTRO);
}

}  // namespace quillow::rooms
