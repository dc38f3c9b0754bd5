#pragma once
// What is drawn on a canvas and can be hit by the pointer: images, raw images and texts. A graphic
// lies on the nearest canvas above it; it is hit where its rectangle covers the point, while it is
// enabled on an active object and marked as a raycast target.
#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"

namespace quillow {

class Canvas;
class RectTransform;

class Graphic : public Component {
 public:
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }

  RectTransform* GetRectTransform() const;
  Canvas* GetCanvas() const;
  // Whether a pointer at this screen point (pixels, origin bottom left) hits the graphic.
  virtual bool Raycast(Vector2 screenPoint) const;

  void Awake() override;

 private:
  Color color_ = Color::White();
  bool raycastTarget_ = true;
};

}  // namespace quillow
