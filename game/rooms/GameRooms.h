#pragma once
// The game's rooms as one game: registers every room as a scene of the run, sets the
// framework's build list (a room's build number is its place in it), and starts at the title.
namespace quillow {
class World;
}

namespace quillow::rooms {

struct GameRoomServices;

class GameRooms {
 public:
  GameRooms() = delete;
  // Registers the rooms (once per run; later calls change nothing) with the run's services.
  static void Register(World& world, const GameRoomServices& services);
  // A scene builder that starts the game: registers the rooms and goes to "Intro" at the end of
  // its frame (the program's `game` scene).
  static void Start(World& world, const GameRoomServices& services);
};

}  // namespace quillow::rooms
