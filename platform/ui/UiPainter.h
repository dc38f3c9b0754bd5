#pragma once
// Draws the user interface into the compositor's frames: the canvases (lowest sorting order first;
// within a canvas parents before children, earlier siblings before later ones), then the
// immediate-mode GUI over everything, as its last repaint pass drew it. Every run has one.
namespace quillow {

class FramePainter;
class World;

class UiPainter {
 public:
  // Layer orders in the compositor: the canvases, then the GUI on top.
  static constexpr int CANVAS_LAYER = 1000;
  static constexpr int GUI_LAYER = 2000;

  explicit UiPainter(World& world);

  void DrawCanvases(FramePainter& painter);
  void DrawGui(FramePainter& painter);

 private:
  World* world_;
};

}  // namespace quillow
