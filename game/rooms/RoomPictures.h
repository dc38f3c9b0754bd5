#pragma once
// Pictures the game's rooms paint for themselves (doors, the hero, plaques, backdrops): plain
// panels with a rim, made once per build.
#include <memory>

#include "platform/core/MathUtil.h"
#include "platform/render/Color32.h"

namespace quillow {
class GameObject;
class Texture;
class Transform;
class World;
}  // namespace quillow

namespace quillow::rooms {

class RoomPictures {
 public:
  RoomPictures() = delete;
  // A panel of w x h pixels in one colour with a darker rim of `rim` pixels.
  static std::shared_ptr<Texture> Panel(int w, int h, Color32 colour, int rim = 4);
  // A round figure (the hero seen from any side).
  static std::shared_ptr<Texture> Figure(int side, Color32 body, Color32 rim);
  // A sprite object showing the picture `unitsWide` world units wide; `flat` lays it on the x-z
  // ground for rooms seen from above, otherwise it stands in the x-y plane.
  static GameObject& Sprite(World& world, const char* name, std::shared_ptr<Texture> picture, float unitsWide,
                            Vector3 position, bool flat, int sortingOrder, Transform* parent = nullptr);
  // A band near the bottom of the screen saying the room's puzzle is done, built inactive: rooms
  // whose puzzle cannot be laid out solved show it.
  static GameObject& SolvedPlaque(World& world, const char* textKey);
  // What the main camera's fit keeps on every screen, from the camera (x along its right, y
  // along its up): the room's play area; a room without a fit, the 16:9 view less DOOR_MARGIN at
  // each side.
  static Rect PlayArea(World& world);
  // Room beside the play area for a door or the hero, in world units.
  static constexpr float DOOR_MARGIN = 1.1f;
  // The area on an upright screen: the room's own upright one where it has one, else PlayArea.
  static Rect UprightPlayArea(World& world);
  // Widens that area (and the portrait one, where the room has one) to take in `area` too: a
  // room's doors and hero beside its puzzle stay on every screen.
  static void IncludeInView(World& world, const Rect& area);
  // The same with another area for an upright screen (where the room has a layout of its own
  // for one).
  static void IncludeInView(World& world, const Rect& lying, const Rect& upright);
};

}  // namespace quillow::rooms
