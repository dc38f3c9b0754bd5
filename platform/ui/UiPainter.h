#pragma once
// Draws the user interface into the compositor's frames: the canvases (lowest sorting order first;
// within a canvas parents before children, earlier siblings before later ones), then the
// immediate-mode GUI over everything, as its last repaint pass drew it. Every run has one.
#include <cstddef>
#include <vector>

namespace quillow {

class FramePainter;
class GameObject;
class Graphic;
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
  struct Item {
    int sortingOrder;
    std::size_t root;
    int depth;
    std::size_t order;  // the order found in, so equal keys keep it
    Graphic* graphic;
  };
  World* world_;
  // Kept between frames, so drawing the canvases allocates nothing once they have been drawn.
  std::vector<Item> items_;
  std::vector<GameObject*> stack_;
};

}  // namespace quillow
