#pragma once
// Where the player is going while the "Loading" room shows: set by a door (or the title) before
// the scene changes to "Loading", read there. One per run (`world.Get<RoomTravel>()`), never saved:
// a save is never written while "Loading" is the scene.
#include <string>

namespace quillow::rooms {

struct RoomTravel {
  std::string destination;
};

}  // namespace quillow::rooms
