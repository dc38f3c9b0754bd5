#pragma once
// A light in the scene. The software renderer draws sprites unlit, so a light is the state the
// game drives and reads back: switched on or off (SetEnabled), its intensity, colour and range.
#include "platform/core/Component.h"
#include "platform/core/MathUtil.h"

namespace quillow {

class Light : public Component {
 public:
  float Intensity() const { return intensity_; }
  void SetIntensity(float intensity);
  Color GetColor() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  float Range() const { return range_; }
  // A negative range is taken as 0.
  void SetRange(float range);

 private:
  float intensity_ = 1;
  Color color_ = Color::White();
  float range_ = 10;
};

}  // namespace quillow
