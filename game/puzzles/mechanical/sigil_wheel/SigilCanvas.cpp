/*
 * Paints soft-edged shapes into an array of float colours and hands the result over as 8-bit
 * pixels or as a texture. Each shape method works out a bounding box and a distance function and
 * passes both to Paint, which turns distance into coverage pixel by pixel and lets Blend mix the
 * colour in. Later shapes lie over earlier ones, so the order of calls decides the picture.
 * Distances must be in pixels, because the soft edge is one unit of distance wide.
 */
#include "game/puzzles/mechanical/sigil_wheel/SigilCanvas.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Texture.h"

namespace quillow {

// A size of zero or less becomes 1, so there is at least one pixel. The array is sized from the
// clamped members, which works because they are declared before it.
SigilCanvas::SigilCanvas(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<std::size_t>(width_) * height_, Color::Clear()) {}

void SigilCanvas::Fill(const Color& colour) { std::fill(pixels_.begin(), pixels_.end(), colour); }

// There is no bounds check: x and y must lie on the canvas, which Paint ensures by clipping its
// box.
void SigilCanvas::Blend(int x, int y, const Color& colour, float coverage) {
  Color& dst = pixels_[static_cast<std::size_t>(y) * width_ + x];
  const float a = std::clamp(colour.a * coverage, 0.0f, 1.0f);
  if (a <= 0) return;
  const float outA = a + dst.a * (1 - a);
  if (outA <= 0) return;
  // Colours are stored without alpha multiplied in, so each side is weighted by its alpha and the
  // sum divided by the new alpha. Half-transparent red over a clear pixel gives a = 0.5, keep = 0
  // and outA = 0.5, so the red keeps its full strength.
  const float keep = dst.a * (1 - a);
  dst.r = (colour.r * a + dst.r * keep) / outA;
  dst.g = (colour.g * a + dst.g * keep) / outA;
  dst.b = (colour.b * a + dst.b * keep) / outA;
  dst.a = outA;
}

void SigilCanvas::Paint(const Rect& box, const Distance& distance, const Shade& shade) {
  // The box grows by a pixel on each side because the soft edge reaches half a pixel outside the
  // shape; it is then clipped to the canvas, and a box wholly outside leaves the loops empty.
  const int x0 = std::max(0, static_cast<int>(std::floor(box.x)) - 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(box.y)) - 1);
  const int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(box.XMax())) + 1);
  const int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(box.YMax())) + 1);
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      const Vector2 p{x + 0.5f, y + 0.5f};
      // Measured at the pixel's centre: a distance of -0.5 or less gives full coverage, 0 gives
      // half, and 0.5 or more gives none.
      const float coverage = std::clamp(0.5f - distance(p), 0.0f, 1.0f);
      if (coverage > 0) Blend(x, y, shade(p), coverage);
    }
  }
}

void SigilCanvas::Paint(const Rect& box, const Distance& distance, const Color& colour) {
  Paint(box, distance, [&colour](Vector2) { return colour; });
}

void SigilCanvas::Disc(Vector2 centre, float radius, const Color& colour) {
  Paint(
      {centre.x - radius, centre.y - radius, 2 * radius, 2 * radius},
      [=](Vector2 p) { return DiscDistance(p, centre, radius); }, colour);
}

void SigilCanvas::Ring(Vector2 centre, float radius, float width, const Color& colour) {
  const float outer = radius + width * 0.5f;
  // Taking the absolute distance to the circle makes a band around it: radius 68 and width 8 cover
  // radii 64 to 72.
  Paint(
      {centre.x - outer, centre.y - outer, 2 * outer, 2 * outer},
      [=](Vector2 p) { return std::abs(DiscDistance(p, centre, radius)) - width * 0.5f; }, colour);
}

void SigilCanvas::Line(Vector2 from, Vector2 to, float width, const Color& colour) {
  const float h = width * 0.5f;
  // The distance to a segment rounds the ends, so the stroke reaches half its width past both
  // points and the box must too.
  const Vector2 lo = glm::min(from, to) - h;
  const Vector2 hi = glm::max(from, to) + h;
  Paint(
      {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, [=](Vector2 p) { return SegmentDistance(p, from, to) - h; }, colour);
}

void SigilCanvas::Polygon(const std::vector<Vector2>& points, const Color& colour) {
  if (points.size() < 3) return;
  Vector2 lo = points.front(), hi = points.front();
  for (const Vector2& p : points) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  Paint(
      {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}, [&points](Vector2 p) { return PolygonDistance(p, points); }, colour);
}

void SigilCanvas::PolygonOutline(const std::vector<Vector2>& points, float width, const Color& colour) {
  if (points.size() < 3) return;
  const float h = width * 0.5f;
  Vector2 lo = points.front(), hi = points.front();
  for (const Vector2& p : points) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // Half of the stroke lies outside the polygon, so the box grows by that much or the outline
  // would be cut off.
  lo -= h;
  hi += h;
  Paint(
      {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y},
      [&points, h](Vector2 p) { return std::abs(PolygonDistance(p, points)) - h; }, colour);
}

void SigilCanvas::RoundedRect(const Rect& rect, float radius, const Color& colour) {
  Paint(
      rect, [=](Vector2 p) { return RoundedRectDistance(p, rect, radius); }, colour);
}

float SigilCanvas::DiscDistance(Vector2 p, Vector2 centre, float radius) { return glm::length(p - centre) - radius; }

float SigilCanvas::SegmentDistance(Vector2 p, Vector2 from, Vector2 to) {
  const Vector2 pa = p - from;
  const Vector2 ba = to - from;
  // This is the squared length. When both ends coincide it is 0, and the division is skipped,
  // leaving the distance to that point.
  const float len = glm::dot(ba, ba);
  const float t = len > 0 ? std::clamp(glm::dot(pa, ba) / len, 0.0f, 1.0f) : 0.0f;
  return glm::length(pa - ba * t);
}

float SigilCanvas::PolygonDistance(Vector2 p, const std::vector<Vector2>& v) {
  // The nearest edge gives the distance; crossings of a ray to the right give the side.
  float d = glm::dot(p - v[0], p - v[0]);
  bool inside = false;
  // j trails i by one and starts at the last point, so the closing edge is included. The list must
  // not be empty.
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
    const Vector2 e = v[j] - v[i];
    const Vector2 w = p - v[i];
    const float len = glm::dot(e, e);
    const float t = len > 0 ? std::clamp(glm::dot(w, e) / len, 0.0f, 1.0f) : 0.0f;
    const Vector2 b = w - e * t;
    d = std::min(d, glm::dot(b, b));
    // Comparing with > on both ends counts a vertex at exactly p's height for one side only, and
    // also means the division is never by zero, since the two heights differ.
    if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
      inside = !inside;
  }
  return (inside ? -1.0f : 1.0f) * std::sqrt(d);
}

float SigilCanvas::RoundedRectDistance(Vector2 p, const Rect& rect, float radius) {
  const Vector2 centre = rect.Center();
  const Vector2 half{rect.width * 0.5f - radius, rect.height * 0.5f - radius};
  // The rectangle is shrunk by the radius and the distance to that core is then reduced by it. For
  // 20 by 10 with radius 3, half is (7, 2); at the centre q is (-7, -2), giving -2 - 3 = -5, the
  // distance to the nearest side.
  const Vector2 q = glm::abs(p - centre) - half;
  return glm::length(glm::max(q, Vector2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

std::vector<Color32> SigilCanvas::Pixels32() const {
  std::vector<Color32> pixels(pixels_.size());
  std::transform(pixels_.begin(), pixels_.end(), pixels.begin(), [](const Color& c) { return Color32::FromColor(c); });
  return pixels;
}

std::shared_ptr<Texture> SigilCanvas::ToTexture(const std::string& name) const {
  return MakeTexture(name, width_, height_, Pixels32());
}

std::shared_ptr<Texture> SigilCanvas::MakeTexture(const std::string& name, int width, int height,
                                                  const std::vector<Color32>& pixels) {
  auto texture = std::make_shared<Texture>(width, height, false, false);
  texture->SetName(name);
  texture->SetFilterMode(FilterMode::Bilinear);
  // With bilinear filtering, clamping keeps the opposite border from bleeding into the picture's
  // edge.
  texture->SetWrapMode(TextureWrapMode::Clamp);
  texture->SetPixels32(pixels);
  texture->Apply();
  return texture;
}

}  // namespace quillow
