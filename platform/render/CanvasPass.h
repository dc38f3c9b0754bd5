#pragma once
// Draws the user-interface canvases over the frame: root canvases and canvases that override
// sorting, lowest sorting order first (creation order among equals); inside one, every element in
// hierarchy order, parents before their children. Images draw their sprite (a plain rectangle of
// their colour without one, as a panel does), raw images their texture's uv part, texts their
// wrapped lines at the drawn font size and alignment. Lines that run out of the rectangle are
// still drawn.
namespace quillow {

class FramePainter;
class World;

class CanvasPass {
 public:
  static void Draw(World& world, FramePainter& painter);
};

}  // namespace quillow
