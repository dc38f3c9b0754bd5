#pragma once
// A small painter for the sigil wheel's generated pictures: shapes given by their distance to
// the edge (negative inside), blended over what is there with a soft one-pixel edge. Coordinates
// are pixels from the bottom left, as textures store them.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/render/Color32.h"

namespace quillow {

class Texture;

class SigilCanvas {
 public:
  using Distance = std::function<float(Vector2)>;
  using Shade = std::function<Color(Vector2)>;

  SigilCanvas(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }

  void Fill(const Color& colour);
  // Paints inside the shape within the box; the colour may change from pixel to pixel.
  void Paint(const Rect& box, const Distance& distance, const Shade& shade);
  void Paint(const Rect& box, const Distance& distance, const Color& colour);

  void Disc(Vector2 centre, float radius, const Color& colour);
  void Ring(Vector2 centre, float radius, float width, const Color& colour);
  void Line(Vector2 from, Vector2 to, float width, const Color& colour);
  void Polygon(const std::vector<Vector2>& points, const Color& colour);
  // The outline of a polygon, a stroke of the width centred on its edges.
  void PolygonOutline(const std::vector<Vector2>& points, float width, const Color& colour);
  void RoundedRect(const Rect& rect, float radius, const Color& colour);

  // Distances, for shapes made of several.
  static float DiscDistance(Vector2 p, Vector2 centre, float radius);
  static float SegmentDistance(Vector2 p, Vector2 from, Vector2 to);
  static float PolygonDistance(Vector2 p, const std::vector<Vector2>& points);
  static float RoundedRectDistance(Vector2 p, const Rect& rect, float radius);

  // The picture as 8-bit pixels, rows from the bottom.
  std::vector<Color32> Pixels32() const;
  // An uploaded texture of the picture, filtered bilinearly and clamped at its edges.
  std::shared_ptr<Texture> ToTexture(const std::string& name) const;
  static std::shared_ptr<Texture> MakeTexture(const std::string& name, int width, int height,
                                              const std::vector<Color32>& pixels);

 private:
  void Blend(int x, int y, const Color& colour, float coverage);

  int width_;
  int height_;
  std::vector<Color> pixels_;
};

}  // namespace quillow
