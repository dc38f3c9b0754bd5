#pragma once
// "Study" (build number 1): the slide puzzle on the study's wall, the hero, and the door to the
// greenhouse, shut until the puzzle is solved. The solved sequence marks the puzzle solved, asks
// for the delayed autosave, sets the achievement and opens the door.
#include "platform/core/MathUtil.h"

namespace quillow {
class World;
}

namespace quillow::rooms {

class StudyRoom {
 public:
  StudyRoom() = delete;
  static constexpr const char* DOOR = "DoorToGreenhouse1";
  static void Build(World& world);
};

}  // namespace quillow::rooms
