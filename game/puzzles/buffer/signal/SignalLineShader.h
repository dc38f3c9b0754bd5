#pragma once
// The shader of the signal-line sheet, "Quillow/SignalLine". Per pixel of the sheet it reads the
// cell under the point from "_ModTex" (point sampled, "_Sections" cells a side): the cell washes
// the sheet in the line colour at a strength of its alpha, and its red and green mirror and its
// blue and alpha shift the speck texture (the main texture, repeated once per cell), whose specks
// are drawn over the wash. A line "_LineWidth" high (in sheet heights, times LINESCALE so that it
// reads on a full screen) is drawn at height "_LinePos" in "_LineCol"; a negative position hides it.
#include <memory>

namespace quillow {

class Shader;
class World;

class SignalLineShader {
 public:
  SignalLineShader() = delete;

  static constexpr const char* NAME = "Quillow/SignalLine";
  // The line is this many times "_LineWidth" high.
  static constexpr float LINESCALE = 2.0f;
  // How strongly a cell washes the sheet at full alpha.
  static constexpr float WASH = 0.22f;

  // Registers the shader in the run's library (again if it is there) and answers it.
  static std::shared_ptr<Shader> Register(World& world);
};

}  // namespace quillow
