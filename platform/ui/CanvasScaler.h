#pragma once
// Sizes a canvas for the screen: either a constant number of screen pixels per canvas unit, or a
// factor that fits a reference resolution to the screen, following its width (match 0), its height
// (match 1) or a blend of the two.
#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"

namespace quillow {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler : public Component {
 public:
  // Scenes that add a scaler want it to follow the screen, so that is the default here.
  CanvasScaleMode UiScaleMode() const { return mode_; }
  void SetUiScaleMode(CanvasScaleMode mode) { mode_ = mode; }

  Vector2 ReferenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vector2 resolution);
  // 0 scales with the screen's width, 1 with its height; brought into 0..1.
  float MatchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float match);
  // The factor of the constant-pixel-size mode.
  float ScaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float factor);

  // Screen pixels per canvas unit on a screen of this size.
  float ComputeScaleFactor(int screenWidth, int screenHeight) const;

 private:
  CanvasScaleMode mode_ = CanvasScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution_{800, 600};
  float match_ = 0;
  float scaleFactor_ = 1;
};

}  // namespace quillow
