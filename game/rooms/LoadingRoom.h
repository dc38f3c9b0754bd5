#pragma once
// "Loading": the room between two rooms (the framework's loading scene: it shows for a frame, then
// the framework goes on to the room asked for). Dark, one line of text. Escape does nothing
// here; a delayed autosave waits for the next room.
namespace quillow {
class World;
}

namespace quillow::rooms {

class LoadingRoom {
 public:
  LoadingRoom() = delete;
  static void Build(World& world);
};

}  // namespace quillow::rooms
