#include "game/puzzles/mechanical/circle/CirclePuzzlePictures.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <mutex>
#include <utility>

#include "game/rooms/CirclePuzzleDemoScene.h"
#include "platform/core/MathUtil.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture.h"

namespace quillow {

namespace {

constexpr float PI = 3.14159265358979f;
constexpr int SAMPLES = 3;
constexpr float PIECE_RADIUS = CirclePuzzlePictures::PIECE_RADIUS;
constexpr float TARGET_RADIUS = CirclePuzzlePictures::TARGET_RADIUS;
constexpr float BUTTON_RADIUS = CirclePuzzlePictures::BUTTON_RADIUS;
constexpr float JUNCTION_ARROW_DISTANCE = CirclePuzzlePictures::JUNCTION_ARROW_DISTANCE;

// How far from its centre a picture can show anything (world units). Pixels lying wholly nearer
// than inner or farther than outer stay clear without being sampled, so the shading function
// must answer clear at every such point.
struct Reach {
  float inner = 0;
  float outer = std::numeric_limits<float>::infinity();
};

// A picture drawn from a shading function over its area in world units around the centre
// (3 x 3 samples per pixel); the function answers the colour there, alpha 0 outside the shape.
template <class Shade>
PaintedPicture PaintPicture(std::string name, float widthUnits, float heightUnits, float pixelsPerUnit, Reach reach,
                            const Shade& shade) {
  PaintedPicture picture;
  picture.name = std::move(name);
  picture.pixelsPerUnit = pixelsPerUnit;
  const int w = std::max(1, static_cast<int>(std::lround(widthUnits * pixelsPerUnit)));
  const int h = std::max(1, static_cast<int>(std::lround(heightUnits * pixelsPerUnit)));
  picture.width = w;
  picture.height = h;
  picture.pixels.assign(static_cast<std::size_t>(w) * h, Color32{});
  // Every column's and row's sample positions, worked out once.
  std::vector<float> xs(static_cast<std::size_t>(w) * SAMPLES);
  std::vector<float> ys(static_cast<std::size_t>(h) * SAMPLES);
  for (int px = 0; px < w; ++px)
    for (int sx = 0; sx < SAMPLES; ++sx)
      xs[static_cast<std::size_t>(px * SAMPLES + sx)] =
          (px + (sx + 0.5f) / SAMPLES) / pixelsPerUnit - widthUnits * 0.5f;
  for (int py = 0; py < h; ++py)
    for (int sy = 0; sy < SAMPLES; ++sy)
      ys[static_cast<std::size_t>(py * SAMPLES + sy)] =
          (py + (sy + 0.5f) / SAMPLES) / pixelsPerUnit - heightUnits * 0.5f;
  // A pixel's samples lie within half a pixel of its centre; a whole pixel of margin is ample.
  const float margin = 1.0f / pixelsPerUnit;
  const float outer = reach.outer + margin, inner = reach.inner - margin;
  const float outerSquared = outer * outer, innerSquared = inner > 0 ? inner * inner : -1.0f;
  for (int py = 0; py < h; ++py) {
    const float cy = (py + 0.5f) / pixelsPerUnit - heightUnits * 0.5f;
    const float* rowYs = &ys[static_cast<std::size_t>(py * SAMPLES)];
    Color32* row = &picture.pixels[static_cast<std::size_t>(py) * w];
    for (int px = 0; px < w; ++px) {
      const float cx = (px + 0.5f) / pixelsPerUnit - widthUnits * 0.5f;
      const float centreSquared = cx * cx + cy * cy;
      if (centreSquared > outerSquared || centreSquared < innerSquared) continue;
      const float* columnXs = &xs[static_cast<std::size_t>(px * SAMPLES)];
      float r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < SAMPLES; ++sy) {
        for (int sx = 0; sx < SAMPLES; ++sx) {
          const Color c = shade(columnXs[sx], rowYs[sy]);
          r += c.r * c.a;
          g += c.g * c.a;
          b += c.b * c.a;
          a += c.a;
        }
      }
      if (a > 0) row[px] = Color32::FromColor({r / a, g / a, b / a, a / (SAMPLES * SAMPLES)});
    }
  }
  return picture;
}

template <class Shade>
PaintedPicture PaintSquare(std::string name, float sizeUnits, Reach reach, const Shade& shade) {
  return PaintPicture(std::move(name), sizeUnits, sizeUnits, 100.0f, reach, shade);
}

float AngleOf(float x, float y) { return WrapDegrees(std::atan2(y, x) * 180.0f / PI); }

// A disc with an outline, white inside so the renderer's colour shows.
Color DiscShade(float x, float y, float radius, float outline, float fillAlpha) {
  const float d = std::sqrt(x * x + y * y);
  if (d > radius) return Color::Clear();
  if (d > radius - outline) return {0.12f, 0.12f, 0.16f, 1};
  return {1, 1, 1, fillAlpha};
}

Color RingShade(float x, float y, float radius, float width, Color colour) {
  const float d = std::sqrt(x * x + y * y);
  return std::fabs(d - radius) <= width * 0.5f ? colour : Color::Clear();
}

// Inside the triangle with its tip at (length / 2, 0), pointing along +x.
bool InArrowHead(float x, float y, float length, float width) {
  const float t = (length * 0.5f - x) / length;  // 0 at the tip, 1 at the base
  return t >= 0 && t <= 1 && std::fabs(y) <= t * width * 0.5f;
}

// An arc from fromDeg to toDeg (anticlockwise) with an arrow head at its end. The angle of a point
// is only worked out on the arc's band next to its ends, and the head's frame is the same for
// every point.
class CurvedArrow {
 public:
  CurvedArrow(float radius, float width, float fromDeg, float toDeg, Color colour)
      : radius_(radius), width_(width), fromDeg_(fromDeg), toDeg_(toDeg), colour_(colour) {
    const float r = toDeg * PI / 180.0f;
    tipX_ = std::cos(r) * radius;
    tipY_ = std::sin(r) * radius;
    // The head sits at the arc's end, pointing along the turning direction.
    const float along = (toDeg + 90.0f) * PI / 180.0f;
    cosAlong_ = std::cos(along);
    sinAlong_ = std::sin(along);
    const double degree = std::acos(-1.0) / 180.0;
    fromX_ = std::cos(fromDeg * degree);
    fromY_ = std::sin(fromDeg * degree);
    toX_ = std::cos(toDeg * degree);
    toY_ = std::sin(toDeg * degree);
    gapUnderHalfTurn_ = toDeg - fromDeg > 180.0f;
  }

  Color operator()(float x, float y) const {
    const float d = std::sqrt(x * x + y * y);
    if (std::fabs(d - radius_) <= width_ * 0.5f && OnArc(x, y)) return colour_;
    const float lx = (x - tipX_) * cosAlong_ + (y - tipY_) * sinAlong_;
    const float ly = -(x - tipX_) * sinAlong_ + (y - tipY_) * cosAlong_;
    return InArrowHead(lx - width_ * 0.6f, ly, width_ * 2.6f, width_ * 3.0f) ? colour_ : Color::Clear();
  }

  // Nothing lies farther from the arc than its head reaches (2.42 widths from the tip).
  Reach Extent() const { return {radius_ - 2.5f * width_, radius_ + 2.5f * width_}; }

 private:
  // Whether the point's angle lies from fromDeg to toDeg. The gap between the arc's end and its
  // start is a wedge of less than half a turn; a point clearly off both of its edges (by a hundredth
  // of a degree, far beyond the rounding of the exact test) is told in or out by which side of
  // the two edges it lies on, and only points along an edge take the exact angle.
  bool OnArc(float x, float y) const {
    if (gapUnderHalfTurn_) {
      const double px = x, py = y;
      const double fromSide = fromX_ * py - fromY_ * px, toSide = toX_ * py - toY_ * px;
      const double nearEdge = EDGE_SINE_SQUARED * (px * px + py * py);
      if (fromSide * fromSide >= nearEdge && toSide * toSide >= nearEdge) return !(toSide > 0 && fromSide < 0);
    }
    const float a = AngleOf(x, y);
    return a >= fromDeg_ && a <= toDeg_;
  }

  // sin(0.01 degrees), squared.
  static constexpr double EDGE_SINE_SQUARED = 1.7453292431333680e-4 * 1.7453292431333680e-4;

  float radius_, width_, fromDeg_, toDeg_;
  Color colour_;
  float tipX_ = 0, tipY_ = 0, cosAlong_ = 1, sinAlong_ = 0;
  double fromX_ = 1, fromY_ = 0, toX_ = 1, toY_ = 0;
  bool gapUnderHalfTurn_ = false;
};

// The wheel's ring with a station mark every 60 degrees, so the eye can follow the turn.
class WheelRing {
  static constexpr float R = CirclePuzzleDemoScene::WHEEL_RADIUS;
  static constexpr Color TRACK{0.82f, 0.84f, 0.90f, 1};

 public:
  WheelRing() {
    // A mark covers the points whose angle lies within HALF degrees of a multiple of 60. Points
    // clearly inside or outside that (by a hundredth of a degree, far beyond the rounding of the
    // exact test) are told apart by their direction's cosine to the nearest mark; only the
    // points on a mark's edge take the exact angle.
    const double half = 0.05 * 180.0 / (static_cast<double>(PI) * static_cast<double>(R));
    const double degree = std::acos(-1.0) / 180.0;
    const double cosInside = std::cos((half - 0.01) * degree), cosOutside = std::cos((half + 0.01) * degree);
    cosInsideSquared_ = cosInside * cosInside;
    cosOutsideSquared_ = cosOutside * cosOutside;
  }

  Color operator()(float x, float y) const {
    const float d = std::sqrt(x * x + y * y);
    if (std::fabs(d - R) < 0.09f && OnMark(x, y)) return Color{0.45f, 0.47f, 0.55f, 1};
    return RingShade(x, y, R, 0.08f, TRACK);
  }

  static constexpr Reach EXTENT{R - 0.09f, R + 0.09f};

 private:
  bool OnMark(float x, float y) const {
    // The marks point along 0, 60, ... 300 degrees: three lines through the centre.
    const double dx = x, dy = y;
    constexpr double SIN60 = 0.86602540378443864676;
    const double nearest =
        std::max({std::fabs(dx), std::fabs(0.5 * dx + SIN60 * dy), std::fabs(0.5 * dx - SIN60 * dy)});
    // The cosine is nearest / distance; compared squared, with no root or division.
    const double nearestSquared = nearest * nearest, distanceSquared = dx * dx + dy * dy;
    if (nearestSquared >= cosInsideSquared_ * distanceSquared) return true;
    if (nearestSquared <= cosOutsideSquared_ * distanceSquared) return false;
    const float toMark = std::fabs(std::remainder(AngleOf(x, y), 60.0f)) * PI / 180.0f * R;
    return toMark < 0.05f;
  }

  double cosInsideSquared_ = 1, cosOutsideSquared_ = 1;
};

}  // namespace

CirclePuzzlePictures CirclePuzzlePictures::Paint() {
  CirclePuzzlePictures p;
  p.ring =
      PaintSquare("CircleWheelRing", 2 * CirclePuzzleDemoScene::WHEEL_RADIUS + 0.2f, WheelRing::EXTENT, WheelRing());
  const CurvedArrow centreArrow(0.62f, 0.05f, 20.0f, 300.0f, Color::White());
  p.centreArrow = PaintSquare("CircleCentreArrow", 1.5f, centreArrow.Extent(), centreArrow);
  p.piece = PaintSquare("CirclePiece", 2 * PIECE_RADIUS + 0.02f, {0, PIECE_RADIUS},
                        [](float x, float y) { return DiscShade(x, y, PIECE_RADIUS, 0.03f, 1); });
  p.target = PaintSquare("CircleTarget", 2 * TARGET_RADIUS + 0.02f, {0, TARGET_RADIUS},
                         [](float x, float y) { return DiscShade(x, y, TARGET_RADIUS, 0.035f, 0.96f); });
  p.junction = PaintSquare("CircleJunction", 2 * TARGET_RADIUS + 0.02f, {0, TARGET_RADIUS}, [](float x, float y) {
    const float d = std::sqrt(x * x + y * y);
    if (std::fabs(d - (TARGET_RADIUS - 0.08f)) < 0.012f) return Color{0.3f, 0.3f, 0.38f, 1};
    return DiscShade(x, y, TARGET_RADIUS, 0.035f, 0.96f);
  });
  p.spawn = PaintSquare("CircleSpawn", 0.6f, {0.23f, 0.27f}, [](float x, float y) {
    return RingShade(x, y, 0.25f, 0.04f, Color{1, 1, 1, 0.8f});
  });
  p.hintRing = PaintSquare("CircleHintRing", 0.84f, {0.335f, 0.385f},
                           [](float x, float y) { return RingShade(x, y, 0.36f, 0.05f, Color::White()); });
  p.hintGlow = PaintSquare("CircleHintGlow", 1.0f, {0, 0.47f}, [](float x, float y) {
    const float d = std::sqrt(x * x + y * y);
    return d > 0.47f ? Color::Clear() : Color{1, 1, 1, 0.35f * (1 - d / 0.47f)};
  });
  p.dot = PaintSquare("CircleSpawnDot", 0.3f, {0, 0.12f}, [](float x, float y) {
    const float d = std::sqrt(x * x + y * y);
    if (d > 0.12f) return Color::Clear();
    return d > 0.09f ? Color{0.75f, 0.77f, 0.85f, 1} : Color{0.16f, 0.16f, 0.22f, 1};
  });
  p.arrow = PaintSquare("CircleJunctionArrow", 0.24f, {}, [](float x, float y) {
    return InArrowHead(x, y, 0.2f, 0.18f) ? Color::White() : Color::Clear();
  });
  p.glint = PaintSquare("CircleJunctionGlint", 0.14f, {}, [](float x, float y) {
    return std::fabs(x) + std::fabs(y) <= 0.05f ? Color::White() : Color::Clear();
  });
  // The turn buttons: a rim (out to 0.23) around a curved arrow.
  const auto turnButton = [](Color rim, Color arrow) {
    return [rim, shade = CurvedArrow(0.13f, 0.045f, 0.0f, 250.0f, arrow)](float x, float y) {
      const float d = std::sqrt(x * x + y * y);
      if (d <= 0.23f && d > 0.21f) return rim;
      return shade(x, y);
    };
  };
  const Reach turnReach{0, 0.25f};
  p.turnDefault = PaintSquare("CircleTurnButton", 0.5f, turnReach,
                              turnButton(Color{0.55f, 0.57f, 0.66f, 1}, Color{0.86f, 0.88f, 0.94f, 1}));
  p.turnHighlight = PaintSquare("CircleTurnButtonLit", 0.5f, turnReach,
                                turnButton(Color{1.0f, 0.86f, 0.35f, 1}, Color{1.0f, 0.93f, 0.55f, 1}));
  p.numberButton = PaintSquare("CircleNumberButton", 2 * BUTTON_RADIUS + 0.02f, {0, BUTTON_RADIUS},
                               [](float x, float y) { return DiscShade(x, y, BUTTON_RADIUS, 0.03f, 1); });
  // The veil over the puzzle while it is closed: a dark pane with a lighter edge.
  constexpr float FRAME_W = 12.0f, FRAME_H = 7.0f;
  p.frame = PaintPicture("CirclePuzzleFrame", FRAME_W, FRAME_H, 8.0f, {}, [](float x, float y) {
    const float edge = std::min(FRAME_W * 0.5f - std::fabs(x), FRAME_H * 0.5f - std::fabs(y));
    return edge < 0.15f ? Color{0.35f, 0.36f, 0.45f, 0.9f} : Color{0.04f, 0.04f, 0.07f, 0.72f};
  });
  return p;
}

const CirclePuzzlePictures& CirclePuzzlePictures::Shared() {
  static const CirclePuzzlePictures pictures = Paint();
  return pictures;
}

PaintedPicture CirclePuzzlePictures::PaintLockedArrows(const std::string& junction,
                                                       const std::vector<float>& directions) {
  struct Arrow {
    float cos, sin;
  };
  std::vector<Arrow> arrows;
  arrows.reserve(directions.size());
  for (float d : directions) {
    const float r = d * PI / 180.0f;
    arrows.push_back({std::cos(r), std::sin(r)});
  }
  // Each arrow (three quarters of 0.2 long, centred JUNCTION_ARROW_DISTANCE out) stays within 0.11
  // of its centre.
  const Reach reach{JUNCTION_ARROW_DISTANCE - 0.11f, JUNCTION_ARROW_DISTANCE + 0.11f};
  const float reachUnits = JUNCTION_ARROW_DISTANCE + 0.12f;
  return PaintSquare(junction + " Locked Arrows", 2 * reachUnits, reach, [&arrows](float x, float y) {
    for (const Arrow& arrow : arrows) {
      const float cx = x - arrow.cos * JUNCTION_ARROW_DISTANCE, cy = y - arrow.sin * JUNCTION_ARROW_DISTANCE;
      const float lx = cx * arrow.cos + cy * arrow.sin, ly = -cx * arrow.sin + cy * arrow.cos;
      // As big as an active arrow at rest.
      if (InArrowHead(lx / 0.75f, ly / 0.75f, 0.2f, 0.18f)) return Color{0.45f, 0.46f, 0.52f, 0.9f};
    }
    return Color::Clear();
  });
}

const PaintedPicture& CirclePuzzlePictures::LockedArrows(const std::string& junction,
                                                         const std::vector<float>& directions) {
  static std::mutex mutex;
  static std::map<std::pair<std::string, std::vector<float>>, PaintedPicture> painted;
  const std::lock_guard<std::mutex> lock(mutex);
  auto key = std::make_pair(junction, directions);
  auto found = painted.find(key);
  if (found == painted.end()) found = painted.emplace(std::move(key), PaintLockedArrows(junction, directions)).first;
  return found->second;
}

std::shared_ptr<Sprite> CirclePuzzlePictures::MakeSprite(const PaintedPicture& picture) {
  auto texture = std::make_shared<Texture>(picture.width, picture.height, false);
  texture->SetName(picture.name);
  texture->SetWrapMode(TextureWrapMode::Clamp);
  texture->SetPixels32(picture.pixels);
  texture->Apply(false);
  std::shared_ptr<Sprite> sprite = Sprite::Create(texture, {0.5f, 0.5f}, picture.pixelsPerUnit);
  if (sprite) sprite->SetName(picture.name);
  return sprite;
}

}  // namespace quillow
