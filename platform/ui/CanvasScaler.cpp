#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace quillow {

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
  if (resolution.x > 0 && resolution.y > 0) referenceResolution_ = resolution;
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
  match_ = std::isfinite(match) ? std::clamp(match, 0.0f, 1.0f) : 0.0f;
}

void CanvasScaler::SetScaleFactor(float factor) {
  if (std::isfinite(factor) && factor > 0) scaleFactor_ = factor;
}

float CanvasScaler::ComputeScaleFactor(int screenWidth, int screenHeight) const {
  if (mode_ == CanvasScaleMode::ConstantPixelSize) return scaleFactor_;
  if (screenWidth <= 0 || screenHeight <= 0) return 1;
  // Blending in log space keeps a half-way match fair: a screen twice as wide and half as high as
  // the reference scales by 1, not by 1.25.
  const float logWidth = std::log2(static_cast<float>(screenWidth) / referenceResolution_.x);
  const float logHeight = std::log2(static_cast<float>(screenHeight) / referenceResolution_.y);
  return std::exp2(logWidth + (logHeight - logWidth) * match_);
}

}  // namespace quillow
