#pragma once
// "EngineRoom": the sigil wheel on the engine's table, seen from above, the engine's hum (the
// volume correction lowers music further in this room), the hero, and the hatch down to the
// buffer, shut until all six sigils are in their sockets.
namespace quillow {
class World;
}

namespace quillow::rooms {

class EngineRoomRoom {
 public:
  EngineRoomRoom() = delete;
  static constexpr const char* DOOR = "HatchToBufferStream";
  static constexpr int PIECES = 6;
  static void Build(World& world);
};

}  // namespace quillow::rooms
