#pragma once
// "Observatory": the last room. The hero walks to the telescope; the ending's story sequence
// (a line, the journey's achievement) rolls the credits, which go back to the title.
namespace quillow {
class World;
}

namespace quillow::rooms {

class ObservatoryRoom {
 public:
  ObservatoryRoom() = delete;
  static constexpr const char* TELESCOPE = "Telescope";
  static constexpr const char* ENDING = "Ending";
  static void Build(World& world);
};

}  // namespace quillow::rooms
