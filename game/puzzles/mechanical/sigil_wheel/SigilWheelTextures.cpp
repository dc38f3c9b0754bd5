/*
 * Paints the pictures of the sigil wheel room in code and returns them as textures. Each public
 * method builds a key from its arguments and gives Cached a painting function, which runs when
 * that key has no stored picture yet; the texture is then made from the stored pixels. The
 * painting functions layer shapes on a SigilCanvas from back to front, so shadows and outlines
 * must come before what lies on them. Brushed grain comes from Perlin noise and relief from Lit,
 * while glyphs are described as distance functions. A change to what a picture depends on must
 * also reach its key, or an older picture is returned.
 */
#include "game/puzzles/mechanical/sigil_wheel/SigilWheelTextures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <numbers>
#include <string>

#include <fmt/format.h>

#include "game/puzzles/mechanical/sigil_wheel/SigilCanvas.h"
#include "platform/core/PerlinNoise.h"
#include "platform/render/Texture.h"

namespace quillow {
namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr Color BRONZE{0.72f, 0.52f, 0.26f, 1};
constexpr Color GOLD{0.96f, 0.80f, 0.38f, 1};
constexpr Color IVORY{0.98f, 0.94f, 0.82f, 1};
constexpr Color SHADOW{0.02f, 0.02f, 0.04f, 1};

// One colour per glyph: sun, moon, eye, star, diamond, hourglass.
constexpr Color GLYPH_COLOURS[SigilWheelTextures::GLYPHS] = {
    {0.86f, 0.42f, 0.12f, 1}, {0.36f, 0.48f, 0.78f, 1}, {0.20f, 0.58f, 0.36f, 1},
    {0.52f, 0.30f, 0.70f, 1}, {0.74f, 0.18f, 0.22f, 1}, {0.14f, 0.56f, 0.60f, 1},
};

// Brightness factors may exceed 1, so each channel is clamped; alpha is left as it was.
Color Scaled(Color c, float f) {
  return {std::clamp(c.r * f, 0.0f, 1.0f), std::clamp(c.g * f, 0.0f, 1.0f), std::clamp(c.b * f, 0.0f, 1.0f), c.a};
}
Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
// Degrees run anticlockwise from the right, since y points up: 90 is straight above the centre and
// 180 to its left.
Vector2 Polar(Vector2 centre, float radius, float degrees) {
  const float a = degrees * PI / 180.0f;
  return centre + radius * Vector2(std::cos(a), std::sin(a));
}

// Lit from the top left, as if the metal were slightly domed.
Color Lit(Color base, Vector2 p, Vector2 centre, float radius) {
  // Inside the disc the light term runs from -1 at the lower right rim to 1 at the upper left, so
  // the brightness goes from 0.50 through 0.82 at the centre to 1.14. The floor of 1 on the radius
  // prevents a division by zero.
  const Vector2 n = (p - centre) / std::max(radius, 1.0f);
  const float light = glm::dot(n, glm::normalize(Vector2(-1, 1)));
  return Scaled(base, 0.82f + 0.32f * light);
}

// The glyphs in their own units: -1..1 across, distance in the same units.
float GlyphDistance(int glyph, Vector2 q) {
  // Parts are combined through their distances: min joins shapes, max with a negated distance cuts
  // one out of another, and abs(d) - w turns an edge into a stroke 2w wide.
  switch (glyph) {
    case 0: {  // sun: a disc and eight rays
      float d = SigilCanvas::DiscDistance(q, {0, 0}, 0.3f);
      for (int k = 0; k < 8; ++k) {
        const float a = k * PI / 4;
        const Vector2 dir{std::cos(a), std::sin(a)};
        // Subtracting 0.075 thickens each segment into a round-ended ray, which therefore reaches
        // from 0.375 to 0.825 and stays clear of the disc at 0.3.
        d = std::min(d, SigilCanvas::SegmentDistance(q, dir * 0.45f, dir * 0.75f) - 0.075f);
      }
      return d;
    }
    case 1:  // moon: a crescent
      // The cut-out disc is shifted up and to the right, so the crescent is thickest at the lower
      // left.
      return std::max(SigilCanvas::DiscDistance(q, {0, 0}, 0.64f), -SigilCanvas::DiscDistance(q, {0.3f, 0.2f}, 0.52f));
    case 2: {  // eye: a triangle with a pupil
      static const std::vector<Vector2> triangle{{0, 0.72f}, {-0.68f, -0.48f}, {0.68f, -0.48f}};
      return std::min(std::abs(SigilCanvas::PolygonDistance(q, triangle)) - 0.07f,
                      SigilCanvas::DiscDistance(q, {0, -0.06f}, 0.17f));
    }
    case 3: {  // star: five points
      static const std::vector<Vector2> star = [] {
        std::vector<Vector2> points;
        for (int k = 0; k < 10; ++k) {
          // Ten points 36 degrees apart, starting at the top, alternate between the tips at 0.76
          // and the notches at 0.31. The list is built on first use and then kept.
          const float r = k % 2 == 0 ? 0.76f : 0.31f;
          const float a = PI / 2 + k * PI / 5;
          points.emplace_back(r * std::cos(a), r * std::sin(a));
        }
        return points;
      }();
      return SigilCanvas::PolygonDistance(q, star);
    }
    case 4: {  // diamond: an outline around a dot
      static const std::vector<Vector2> diamond{{0, 0.76f}, {0.56f, 0}, {0, -0.76f}, {-0.56f, 0}};
      return std::min(std::abs(SigilCanvas::PolygonDistance(q, diamond)) - 0.07f,
                      SigilCanvas::DiscDistance(q, {0, 0}, 0.15f));
    }
    // Every index other than 0 to 4 ends here, so adding a glyph needs its own case as well as a
    // larger GLYPHS and a colour.
    default: {  // hourglass: two triangles between two bars
      static const std::vector<Vector2> upper{{-0.46f, 0.6f}, {0.46f, 0.6f}, {0, 0.04f}};
      static const std::vector<Vector2> lower{{-0.46f, -0.6f}, {0.46f, -0.6f}, {0, -0.04f}};
      float d = std::min(SigilCanvas::PolygonDistance(q, upper), SigilCanvas::PolygonDistance(q, lower));
      d = std::min(d, SigilCanvas::SegmentDistance(q, {-0.6f, 0.72f}, {0.6f, 0.72f}) - 0.06f);
      return std::min(d, SigilCanvas::SegmentDistance(q, {-0.6f, -0.72f}, {0.6f, -0.72f}) - 0.06f);
    }
  }
}

// A glyph centred on a pixel, `scale` pixels from its centre to its edge, turned by degrees.
void PaintGlyph(SigilCanvas& canvas, int glyph, Vector2 centre, float scale, float degrees, const Color& colour) {
  // The sample point is turned the opposite way to the glyph: turning it clockwise makes the
  // picture appear turned anticlockwise by the given degrees.
  const float a = -degrees * PI / 180.0f;
  const float c = std::cos(a), s = std::sin(a);
  canvas.Paint(
      {centre.x - scale, centre.y - scale, 2 * scale, 2 * scale},
      [=](Vector2 p) {
        const Vector2 d = (p - centre) / scale;
        // The point was divided by scale to reach glyph units, so the distance is multiplied back
        // into pixels. Without that the soft edge would become about scale pixels wide.
        return GlyphDistance(glyph, {c * d.x - s * d.y, s * d.x + c * d.y}) * scale;
      },
      colour);
}

// The glyph list goes into the key in order, because the same glyphs in other sockets make a
// different picture.
std::string WheelKey(int size, const std::vector<int>& glyphs, float fraction) {
  std::string key = fmt::format("wheel {} {}", size, fraction);
  for (int g : glyphs) key += fmt::format(" {}", g);
  return key;
}

// Out-of-range glyphs take the nearest valid one, so 9 becomes 5 and -3 becomes 0; this keeps the
// colour table lookup in range.
int GlyphIndex(int glyph) { return std::clamp(glyph, 0, SigilWheelTextures::GLYPHS - 1); }

// Paints a shape twice: a dark outline, then the light fill inside it.
void OutlinedPolygon(SigilCanvas& canvas, const std::vector<Vector2>& points, const Color& fill) {
  // The stroke is centred on the edges, and the fill then covers its inner half, leaving a dark
  // rim 2 pixels wide outside the shape.
  canvas.PolygonOutline(points, 4.0f, WithAlpha(SHADOW, 0.9f));
  canvas.Polygon(points, fill);
}

void OutlinedLine(SigilCanvas& canvas, Vector2 a, Vector2 b, float width, const Color& fill) {
  // The 4 extra pixels show as 2 on each side, and around the rounded ends too.
  canvas.Line(a, b, width + 4.0f, WithAlpha(SHADOW, 0.9f));
  canvas.Line(a, b, width, fill);
}

// Painting is slow next to building a room, and the pictures never change: each is painted once
// per process and every room gets its own textures made from the stored pixels.
struct Picture {
  int width = 0;
  int height = 0;
  // Holds width times height pixels, rows from the bottom, as MakeTexture receives them.
  std::vector<Color32> pixels;
};

// The key must name everything the painting depends on. The texture's name is not part of it and
// is applied to each new texture. Stored pictures are not removed, so each new combination of
// arguments takes memory until the process ends.
std::shared_ptr<Texture> Cached(const std::string& key, const std::string& name,
                                const std::function<SigilCanvas()>& paint) {
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<const Picture>> pictures;
  std::shared_ptr<const Picture> picture;
  {
    // The lock covers the lookup alone, so a slow painting does not hold up other threads. The
    // shared pointer keeps the picture usable after the lock is released.
    std::lock_guard<std::mutex> lock(mutex);
    auto it = pictures.find(key);
    if (it != pictures.end()) picture = it->second;
  }
  if (!picture) {
    const SigilCanvas canvas = paint();
    picture = std::make_shared<const Picture>(Picture{canvas.Width(), canvas.Height(), canvas.Pixels32()});
    std::lock_guard<std::mutex> lock(mutex);
    // Two threads may miss the same key and both paint it. emplace then keeps the first entry, and
    // the second thread goes on with its own equal copy.
    pictures.emplace(key, picture);
  }
  return SigilCanvas::MakeTexture(name, picture->width, picture->height, picture->pixels);
}

}  // namespace

std::shared_ptr<Texture> SigilWheelTextures::Backdrop(int width, int height, float wheelU, float wheelV) {
  return Cached(fmt::format("backdrop {} {} {} {}", width, height, wheelU, wheelV), "SigilBackdrop", [&] {
    SigilCanvas canvas(width, height);
    const Vector2 centre{width * 0.5f, height * 0.5f};
    const float reach = glm::length(centre);
    // A constant distance of -1 gives full coverage everywhere, so this fills the whole canvas
    // with a colour worked out per pixel.
    canvas.Paint(
        {0, 0, static_cast<float>(width), static_cast<float>(height)}, [](Vector2) { return -1.0f; },
        [&](Vector2 p) {
          // Coarse and fine noise are mixed with weights that add up to 1, so the grain keeps the
          // range of a single noise value.
          const float grain = PerlinNoise(p.x / 23.0f, p.y / 23.0f) * 0.6f + PerlinNoise(p.x / 5.0f, p.y / 5.0f) * 0.4f;
          // reach is half the diagonal, so the darkening goes from none at the centre to a factor
          // of 0.45 in the corners.
          const float vignette = 1.0f - 0.55f * std::pow(glm::length(p - centre) / reach, 2.0f);
          const float rise = 0.75f + 0.35f * p.y / static_cast<float>(height);
          return Scaled({0.13f, 0.12f, 0.19f, 1}, (0.78f + 0.45f * grain) * vignette * rise);
        });
    // Faint rings of a summoning circle behind the wheel.
    const Vector2 wheel{wheelU * width, wheelV * height};
    // The radii are 0.36, 0.415 and 0.47 of the height, with alpha falling from 0.10 through 0.075
    // to 0.05 as the rings widen.
    for (int k = 0; k < 3; ++k)
      canvas.Ring(wheel, height * (0.36f + 0.055f * k), 1.2f, WithAlpha(GOLD, 0.10f - 0.025f * k));
    for (int k = 0; k < 16; ++k)
      canvas.Line(Polar(wheel, height * 0.37f, k * 22.5f), Polar(wheel, height * 0.46f, k * 22.5f), 1.0f,
                  WithAlpha(GOLD, 0.06f));
    return canvas;
  });
}

std::shared_ptr<Texture> SigilWheelTextures::Tray(int rows, float pixelsPerUnit, float width, float rowSpacing,
                                                  float columnSpacing) {
  // Done before the key is built, so 0 rows and 1 row share one picture and the canvas has room
  // for a row.
  rows = std::max(rows, 1);
  return Cached(
      fmt::format("tray {} {} {} {} {}", rows, pixelsPerUnit, width, rowSpacing, columnSpacing), "SigilTray", [&] {
        // In layout units: one spacing per row plus a margin of 0.2 above and below. Three rows
        // spaced 1.5 apart give 4.9 units, or 490 pixels at 100 per unit.
        const float heightUnits = rows * rowSpacing + 0.4f;
        const int w = static_cast<int>(std::round(width * pixelsPerUnit));
        const int h = static_cast<int>(std::round(heightUnits * pixelsPerUnit));
        SigilCanvas canvas(w, h);
        const Rect panel{2, 2, w - 4.0f, h - 4.0f};
        canvas.RoundedRect({panel.x + 3, panel.y - 1, panel.width, panel.height}, 14, WithAlpha(SHADOW, 0.6f));
        canvas.RoundedRect(panel, 14, Scaled(BRONZE, 0.55f));
        // The inner panel leaves a 7 pixel frame of the bronze underneath showing on all sides.
        const Rect inner{panel.x + 7, panel.y + 7, panel.width - 14, panel.height - 14};
        canvas.Paint(
            inner, [&](Vector2 p) { return SigilCanvas::RoundedRectDistance(p, inner, 9); },
            [](Vector2 p) {
              // Noise stretched more in y than in x gives streaks that run up and down.
              const float grain = PerlinNoise(p.x / 9.0f, p.y / 31.0f);
              return Scaled({0.22f, 0.15f, 0.11f, 1}, 0.8f + 0.4f * grain);
            });
        for (int row = 0; row < rows; ++row) {
          for (int column = 0; column < 2; ++column) {
            // Row 0 is the top one, as y points up: with three rows the offsets are +1, 0 and -1
            // row spacings from the middle. The columns lie half a spacing left and right of it.
            // Code that places pieces on the tray must use the same layout.
            const Vector2 rest{w * 0.5f + (column == 0 ? -0.5f : 0.5f) * columnSpacing * pixelsPerUnit,
                               h * 0.5f + ((rows - 1) * 0.5f - row) * rowSpacing * pixelsPerUnit};
            const float r = 0.66f * pixelsPerUnit;
            canvas.Disc(rest, r, WithAlpha(SHADOW, 0.45f));
            canvas.Ring(rest, r, 2.0f, WithAlpha(GOLD, 0.35f));
          }
        }
        return canvas;
      });
}

std::shared_ptr<Texture> SigilWheelTextures::Wheel(int size, const std::vector<int>& socketGlyphs,
                                                   float socketFraction) {
  return Cached(WheelKey(size, socketGlyphs, socketFraction), "SigilWheel", [&] {
    SigilCanvas canvas(size, size);
    const float half = size * 0.5f;
    const Vector2 c{half, half};
    // The small margin makes room for the shadow, which is shifted by 5 pixels. At size 1000 the
    // rim is 492.5, so the shadow ends at 497.5 of the 500 available; below a size of about 667 it
    // is clipped at the edge.
    const float rim = half * 0.985f;
    canvas.Disc(c + Vector2(3, -4), rim, WithAlpha(SHADOW, 0.55f));
    canvas.Paint(
        {0, 0, static_cast<float>(size), static_cast<float>(size)},
        [&](Vector2 p) { return SigilCanvas::DiscDistance(p, c, rim); },
        [&](Vector2 p) { return Lit(BRONZE, p, c, rim); });
    canvas.Ring(c, half * 0.92f, 3.0f, Scaled(BRONZE, 0.35f));
    const float face = half * 0.905f;
    canvas.Paint(
        {c.x - face, c.y - face, 2 * face, 2 * face}, [&](Vector2 p) { return SigilCanvas::DiscDistance(p, c, face); },
        [&](Vector2 p) {
          const float grain = PerlinNoise(p.x / 37.0f, p.y / 37.0f) * 0.7f + PerlinNoise(p.x / 7.0f, p.y / 7.0f) * 0.3f;
          return Lit(Scaled({0.25f, 0.26f, 0.31f, 1}, 0.8f + 0.4f * grain), p, c, face);
        });
    canvas.Ring(c, half * 0.78f, 2.0f, WithAlpha(SHADOW, 0.5f));
    canvas.Ring(c, half * 0.5f, 2.0f, WithAlpha(SHADOW, 0.5f));
    for (int k = 0; k < 8; ++k) {
      // The spokes start at 22.5 degrees, which puts each one midway between two sockets.
      const float a = 22.5f + 45.0f * k;
      canvas.Line(Polar(c, half * 0.28f, a), Polar(c, half * 0.87f, a), 5.0f, WithAlpha(Scaled(BRONZE, 0.6f), 0.8f));
    }
    // The socket that stands under the gate at index i sits at 90 + 45 i degrees on the wheel, and
    // its engraving is turned so that it stands upright there.
    const float socketRadius = half * 0.19f;
    // Sockets run anticlockwise from the top: index 0 is at 90 degrees, 1 at 135 and 2 at 180.
    // Socket 2 comes to the top after a clockwise turn of 90 degrees, which cancels the 90 degrees
    // its engraving was turned anticlockwise.
    for (int i = 0; i < 8; ++i) {
      const float a = 90.0f + 45.0f * i;
      const Vector2 s = Polar(c, half * socketFraction, a);
      canvas.Disc(s + Vector2(1.5f, -1.5f), socketRadius + 2, WithAlpha(SHADOW, 0.5f));
      canvas.Disc(s, socketRadius, {0.09f, 0.09f, 0.12f, 1});
      // The whole ring takes one colour, lit by where the socket sits on the wheel, so rings at
      // the upper left are brighter than those at the lower right.
      canvas.Ring(s, socketRadius, 3.0f, Lit(BRONZE, s, c, half));
      // A list shorter than eight leaves the remaining sockets plain, and entries past the eighth
      // are not drawn, though they still change the key.
      const int glyph = i < static_cast<int>(socketGlyphs.size()) ? socketGlyphs[static_cast<std::size_t>(i)] : -1;
      if (glyph >= 0) PaintGlyph(canvas, GlyphIndex(glyph), s, socketRadius * 0.62f, 45.0f * i, WithAlpha(GOLD, 0.22f));
      // The gold marks sit on the bronze band between the face, which ends at 0.905 of the half
      // size, and the rim at 0.985. They are 12 pixels across whatever the wheel's size.
      const Vector2 tick = Polar(c, half * 0.952f, a);
      canvas.Polygon({tick + Vector2(0, 6), tick + Vector2(6, 0), tick + Vector2(0, -6), tick + Vector2(-6, 0)}, GOLD);
    }
    // The hub's radius of 0.24 stays inside the inner ends of the spokes at 0.28. The box is a
    // little larger than the disc, which costs a few empty pixels and changes nothing in the
    // picture.
    canvas.Paint(
        {c.x - half * 0.26f, c.y - half * 0.26f, half * 0.52f, half * 0.52f},
        [&](Vector2 p) { return SigilCanvas::DiscDistance(p, c, half * 0.24f); },
        [&](Vector2 p) { return Lit(BRONZE, p, c, half * 0.24f); });
    canvas.Ring(c, half * 0.24f, 3.0f, Scaled(BRONZE, 0.4f));
    canvas.Disc(c, half * 0.09f, Scaled(BRONZE, 0.3f));
    canvas.Disc(c, half * 0.05f, GOLD);
    return canvas;
  });
}

std::shared_ptr<Texture> SigilWheelTextures::Gate() {
  return Cached("gate", "SigilGate", [&] {
    // 160 wide, 200 high: the ring around the top socket and a marker pointing down at it.
    SigilCanvas canvas(160, 200);
    // The ring's centre is 20 pixels below the centre of the 200 pixel high picture, so whoever
    // places the gate must allow for that offset to get the ring around the socket.
    const Vector2 c{80, 80};
    canvas.Ring(c + Vector2(2, -2), 68, 8, WithAlpha(SHADOW, 0.5f));
    canvas.Ring(c, 68, 7, GOLD);
    canvas.Ring(c, 61, 1.5f, WithAlpha(IVORY, 0.7f));
    for (int k = 0; k < 4; ++k) {
      const Vector2 n = Polar(c, 68, 45.0f + 90.0f * k);
      canvas.Disc(n, 6, Scaled(GOLD, 0.8f));
    }
    // The marker's tip at y = 150 just overlaps the gold ring, whose outer edge is at 80 + 71.5 =
    // 151.5, so the two join without a gap.
    OutlinedPolygon(canvas, {{80, 150}, {102, 192}, {58, 192}}, GOLD);
    return canvas;
  });
}

std::shared_ptr<Texture> SigilWheelTextures::Medallion(int glyph, bool locked) {
  // Clamping comes first so that the key, the name and the colour lookup agree on the glyph.
  glyph = GlyphIndex(glyph);
  return Cached(fmt::format("medallion {} {}", glyph, locked),
                std::string(locked ? "SigilLocked" : "Sigil") + std::to_string(glyph), [&] {
                  SigilCanvas canvas(128, 128);
                  const Vector2 c{64, 64};
                  const Color hue = GLYPH_COLOURS[glyph];
                  // The halo reaches radius 63 and the face painted over it 56, so a faint gold
                  // rim shows around a locked piece.
                  if (locked) canvas.Disc(c, 63, WithAlpha(GOLD, 0.35f));
                  canvas.Disc(c + Vector2(2.5f, -3), 57, WithAlpha(SHADOW, 0.55f));
                  const Color face = locked ? Color::Lerp(hue, GOLD, 0.35f) : hue;
                  canvas.Paint(
                      {4, 4, 120, 120}, [&](Vector2 p) { return SigilCanvas::DiscDistance(p, c, 56); },
                      [&](Vector2 p) { return Lit(face, p, c, 56); });
                  // The loose rim is one flat bronze, taken from a point up and to the left of the
                  // centre, where Lit gives a factor of about 0.98.
                  canvas.Ring(c, 53, 5, locked ? GOLD : Lit(BRONZE, c + Vector2(-20, 20), c, 56));
                  // The dark copy, shifted down and to the right, must come before the light glyph
                  // to read as its shadow.
                  PaintGlyph(canvas, glyph, c + Vector2(1.5f, -2), 36, 0, WithAlpha(SHADOW, 0.6f));
                  PaintGlyph(canvas, glyph, c, 36, 0, locked ? Color::White() : IVORY);
                  return canvas;
                });
}

std::shared_ptr<Texture> SigilWheelTextures::PointerCursor() {
  return Cached("pointer", "PointerCursor", [&] {
    SigilCanvas canvas(48, 48);
    // The first point is the tip, 4 pixels from the left and 3 from the top. A cursor drawn by
    // this corner relies on the tip staying there.
    const std::vector<Vector2> arrow{{4, 45}, {4, 11}, {12, 18}, {18, 5}, {24, 8}, {18, 21}, {29, 21}};
    // One shape does both jobs: it is grown by 1.5 pixels for the outline, and points more than 1
    // pixel inside the arrow turn ivory, leaving a dark border about 2.5 pixels wide.
    canvas.Paint(
        {0, 0, 48, 48}, [&](Vector2 p) { return SigilCanvas::PolygonDistance(p, arrow) - 1.5f; },
        [&](Vector2 p) { return SigilCanvas::PolygonDistance(p, arrow) < -1.0f ? IVORY : SHADOW; });
    return canvas;
  });
}

std::shared_ptr<Texture> SigilWheelTextures::GrabCursor() {
  return Cached("grab", "GrabCursor", [&] {
    SigilCanvas canvas(64, 64);
    const Vector2 c{32, 32};
    OutlinedLine(canvas, {12, 32}, {52, 32}, 5, IVORY);
    OutlinedLine(canvas, {32, 12}, {32, 52}, 5, IVORY);
    for (int k = 0; k < 4; ++k) {
      const float a = 90.0f * k;
      // The tip lies 30 pixels from the centre and the base corners 19. The bars end 20 pixels
      // out, beneath the heads, so no gap shows.
      OutlinedPolygon(canvas, {Polar(c, 30, a), Polar(c, 19, a + 20), Polar(c, 19, a - 20)}, IVORY);
    }
    // The dark ring is 3 pixels wider than the gold one painted over it, which leaves 1.5 pixels
    // of outline on either side.
    canvas.Ring(c, 9, 7, SHADOW);
    canvas.Ring(c, 9, 4, GOLD);
    return canvas;
  });
}

std::shared_ptr<Texture> SigilWheelTextures::TurnCursor(bool downLeft) {
  return Cached(fmt::format("turn {}", downLeft), downLeft ? "TurnCursorDownLeft" : "TurnCursorDownRight", [&] {
    SigilCanvas canvas(64, 64);
    // The two versions mirror each other across the 64 pixel width: 8 becomes 56 and 54 becomes
    // 10. Both tips are at y = 8, near the bottom.
    const float tipX = downLeft ? 8.0f : 56.0f;
    const float tailX = downLeft ? 54.0f : 10.0f;
    const Vector2 tip{tipX, 8};
    const Vector2 tail{tailX, 54};
    const Vector2 dir = glm::normalize(tip - tail);
    const Vector2 side{-dir.y, dir.x};
    // The shaft stops 20 pixels short of the tip, where the head begins. The head is drawn
    // afterwards to cover the joint, and side, at right angles to the direction, makes its base 26
    // pixels wide.
    const Vector2 base = tip - dir * 20.0f;
    OutlinedLine(canvas, tail, base, 7, IVORY);
    OutlinedPolygon(canvas, {tip, base + side * 13.0f, base - side * 13.0f}, IVORY);
    canvas.Disc(tail, 5, GOLD);
    return canvas;
  });
}

}  // namespace quillow
