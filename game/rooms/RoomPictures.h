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
  // A line across the middle of the screen saying the room's puzzle is done, built inactive:
  // rooms whose puzzle cannot be laid out solved show it instead.
  static GameObject& SolvedPlaque(World& world, const char* textKey);
  // Half the width and height, in world units, that the main (orthographic) camera shows.
  static Vector2 ViewHalfSize(World& world);
  static GameObject& Sprite(World& world, const char* name, std::shared_ptr<Texture> picture, float unitsWide,
                            Vector3 position, bool flat, int sortingOrder, Transform* parent = nullptr);
};

}  // namespace quillow::rooms
