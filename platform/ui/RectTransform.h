#pragma once
// The placement of a user-interface element inside its parent's rectangle: anchors (fractions of
// the parent), the pivot (a fraction of the element), the anchored position (the pivot's offset
// from its anchors) and the size delta (the size beyond the anchors' spread). Units are canvas
// units; the canvas maps them to screen pixels by its scale factor. The object's Transform gives
// the hierarchy and its local scale; its position is not used.
#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"

namespace quillow {

class Canvas;
class GameObject;

class RectTransform : public Component {
 public:
  // The object's rect transform, added if it has none (user-interface parts call this on waking).
  static RectTransform& Ensure(GameObject& object);

  Vector2 AnchoredPosition() const { return anchoredPosition_; }
  void SetAnchoredPosition(Vector2 position) { anchoredPosition_ = position; }
  Vector2 SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 size) { sizeDelta_ = size; }
  Vector2 AnchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 anchor) { anchorMin_ = anchor; }
  Vector2 AnchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 anchor) { anchorMax_ = anchor; }
  Vector2 Pivot() const { return pivot_; }
  void SetPivot(Vector2 pivot) { pivot_ = pivot; }
  // Both anchors at once: a point (min == max) or a spread.
  void SetAnchors(Vector2 min, Vector2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
  }
  // Sets the size delta so that the element has this size in canvas units under its anchors.
  void SetSize(Vector2 size);

  // The element's own rectangle in canvas units, with the pivot at (0, 0).
  Rect LocalRect() const;
  // Its size in canvas units.
  Vector2 Size() const;
  // Its rectangle on the screen in pixels, origin at the bottom left.
  Rect ScreenRect() const;
  // The screen point of the pivot.
  Vector2 ScreenPivot() const;

  // The nearest rect transform above this one, or nullptr under a canvas root or the screen.
  RectTransform* ParentRectTransform() const;
  // The canvas this element is drawn on (its own, or the nearest one above), or nullptr.
  Canvas* GetCanvas() const;

 private:
  // Where the element's local space lands on the screen: screen = origin + scale * local.
  struct Placement {
    Vector2 origin{0, 0};
    Vector2 scale{1, 1};
    Vector2 size{0, 0};
    Vector2 pivot{0, 0};
  };
  Placement Place() const;

  Vector2 anchoredPosition_{0, 0};
  Vector2 sizeDelta_{100, 100};
  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
};

}  // namespace quillow
