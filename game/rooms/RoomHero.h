#pragma once
// The hero in the rooms of the house: the framework's player, drawn as a small figure, who walks
// to the doors. `flat` for rooms seen from above.
#include "platform/core/MathUtil.h"

namespace quillow {
class Character;
class World;
}  // namespace quillow

namespace quillow::rooms {

class RoomHero {
 public:
  RoomHero() = delete;
  static constexpr const char* NAME = "Quillow";
  static Character& Add(World& world, Vector3 position, bool flat);
  // The same, standing at `upright` instead while the screen is upright (and moved there, or
  // back, when the device is turned).
  static Character& Add(World& world, Vector3 position, bool flat, Vector3 upright);
};

}  // namespace quillow::rooms
