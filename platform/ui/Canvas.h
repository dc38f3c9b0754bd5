#pragma once
// A screen-space overlay on which user-interface elements are drawn and hit. Canvases with a
// higher sorting order lie on top. A canvas inside another one is part of it, unless it overrides
// sorting (a drop-down's open list does), and then takes its own sorting order.
#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"

namespace quillow {

enum class RenderMode { ScreenSpaceOverlay };

class Canvas : public Component {
 public:
  RenderMode GetRenderMode() const { return RenderMode::ScreenSpaceOverlay; }

  int SortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  bool OverrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool value) { overrideSorting_ = value; }

  // No canvas above it.
  bool IsRootCanvas() const;
  Canvas* RootCanvas();
  // The sorting order this canvas is drawn and hit with: its own when it is a root or overrides
  // sorting, else that of the canvas it lies in.
  int EffectiveSortingOrder() const;

  // Screen pixels per canvas unit: the canvas scaler's factor when one is on the root canvas,
  // else the factor set here (1 by default).
  float ScaleFactor() const;
  void SetScaleFactor(float factor);

  // The screen in pixels (the canvas covers it).
  Rect PixelRect() const;

  void Awake() override;

 private:
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  float scaleFactor_ = 1;
};

}  // namespace quillow
