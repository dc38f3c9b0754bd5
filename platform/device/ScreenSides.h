#pragma once
// The screen's sides in landscape order, read once per run: Width() is the longer side and
// Height() the shorter, whatever order the device reports them in. A later change of orientation
// or resolution is not seen (the game sizes its menus once, at start-up). world.Get<ScreenSides>().
//
// The game's start-up settings offer these as StartupSettings::ScreenW/ScreenH; the input module
// places the gamepad cursor with them. Both read this one cache, so neither needs the other.
namespace quillow {

class World;

class ScreenSides {
 public:
  explicit ScreenSides(World& world) : world_(&world) {}

  // Read from the screen on first use (while either side is still 0), then kept.
  float Width();
  float Height();
  // Forgets the cached sides (tests that change the screen within one run).
  void Forget() { width_ = height_ = 0; }

 private:
  void ReadIfNeeded();

  World* world_;
  float width_ = 0;
  float height_ = 0;
};

}  // namespace quillow
