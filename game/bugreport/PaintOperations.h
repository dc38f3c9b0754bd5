#pragma once
// The painter's drawing module: one stroke segment into a texture, and the drawing merged into
// the screenshot it lies over.
#include <memory>
#include <string>

#include "platform/core/MathUtil.h"

namespace quillow {

class Gui;
class Texture;

// One segment of a brush or eraser stroke, in drawing-texture pixels (origin at the lower left).
struct PaintStroke {
  Vector2 start{0, 0};
  Vector2 end{0, 0};
  float width = 1;  // the stroke's radius in pixels
  float hardness = 50;
  Color color = Color::White();
};

class PaintOperations {
 public:
  // Paints the segment as a hard capsule of radius width + 1 (pixels take the colour exactly, no
  // blending) inside the segment's box grown by width, then uploads the texture. A width of 0
  // paints nothing. Only the box is touched.
  static void PaintLine(const PaintStroke& stroke, Texture& tex);

  // Copies every painted pixel of the drawing (anything but (0, 0, 0, 0)) into the base texture,
  // each covering a ratio × ratio block, then uploads the base. Reads are kept inside the drawing,
  // so an odd screen side or a drawing of another size never reads past it; a ratio below 1
  // counts as 1.
  static void MergeTextures(Texture& baseTex, const Texture& drawingTex, int downScalingRatio);

  // A colour wheel with a brightness slider (1 at its left end, 0 at its right), laid out in the
  // current GUI group. Holding the primary button on the wheel (up to half its width plus 5
  // pixels from its centre) picks the hue by the angle (0 towards the right, counter-clockwise)
  // and the saturation by the distance. Returns the picked colour with the alpha of c. The label
  // is not shown. The wheel is wheelSize pixels across (0: the picture's width).
  static Color RGBCircle(Gui& gui, const Color& c, const std::string& label,
                         const std::shared_ptr<Texture>& colorCircle, float wheelSize = 0);
};

}  // namespace quillow
