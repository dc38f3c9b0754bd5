#pragma once
// The generated pictures of the chase demo level: a buffer backdrop, walkable sections (and the
// gate), the cover over the locked part, shields, Daroraraz, hologhouls with their catching
// zones, checkpoint markers and the end. Each call answers a texture of its own; each picture
// is painted once per process (by its kind and size) and its pixels kept for the next call.
#include <memory>

namespace quillow {

class Texture;

class ChaseTextures {
 public:
  ChaseTextures() = delete;

  static std::shared_ptr<Texture> Backdrop(int width, int height);
  // A section tile of the given size in pixels; gates are striped.
  static std::shared_ptr<Texture> Section(int width, int height, bool gate);
  static std::shared_ptr<Texture> Cover(int width, int height);
  static std::shared_ptr<Texture> Shield(int side);
  static std::shared_ptr<Texture> Daroraraz(int side);
  static std::shared_ptr<Texture> Hologhoul(int side);
  // A faint ring: the reach of a hologhoul's catching zone.
  static std::shared_ptr<Texture> CatchZone(int side);
  static std::shared_ptr<Texture> Checkpoint(int side);
  static std::shared_ptr<Texture> End(int side);
};

}  // namespace quillow
