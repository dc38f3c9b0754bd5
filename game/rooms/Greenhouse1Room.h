#pragma once
// "Greenhouse1" (build number 2): the circle puzzle among the plants, the hero, the door back to
// the study and the door on to the engine room, shut until the wheels are solved.
namespace quillow {
class World;
}

namespace quillow::rooms {

class Greenhouse1Room {
 public:
  Greenhouse1Room() = delete;
  static constexpr const char* DOOR = "DoorToEngineRoom";
  static constexpr const char* BACK_DOOR = "DoorToStudy";
  static void Build(World& world);
};

}  // namespace quillow::rooms
