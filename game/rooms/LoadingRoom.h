#pragma once
// "Loading": the room between two rooms. Dark, one line of text, and on to the room asked for.
// Escape does nothing here; a delayed autosave waits for the next room.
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
