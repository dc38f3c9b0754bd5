/*
 * Draws each picture from distance functions and hands out textures made from stored pixels. A
 * public call builds a key from its kind and size and passes Stored a painting function, which
 * runs only when the key has no stored picture yet. That function layers shapes with a Painter,
 * later ones over earlier ones, and ends with Done. The stored pictures are the only state the
 * calls share, guarded by a mutex.
 */
#include "game/puzzles/buffer/chase/ChaseTextures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/render/Color32.h"
#include "platform/render/Texture.h"

namespace quillow {
namespace {

// Paints by coverage: the shade is blended over the pixel by how far inside the shape it lies
// (a one-pixel soft edge). Distances are in pixels, negative inside.
class Painter {
 public:
  Painter(int width, int height) : texture_(std::make_shared<Texture>(width, height, false)) {
    texture_->SetFilterMode(FilterMode::Bilinear);
    texture_->SetWrapMode(TextureWrapMode::Clamp);
  }

  void Paint(const std::function<float(Vector2)>& distance, const std::function<Color(Vector2)>& shade) {
    auto pixels = texture_->MutablePixels();
    const int w = texture_->Width();
    for (int y = 0; y < texture_->Height(); ++y)
      for (int x = 0; x < w; ++x) {
        // Samples at the pixel's centre, so whole-number edges fall between pixels: the first
        // pixel of a row is measured at x 0.5.
        const Vector2 p{x + 0.5f, y + 0.5f};
        // Half a pixel inside the edge or deeper gives 1, on the edge 0.5, and half a pixel
        // outside 0. This only gives a one-pixel soft edge if the distance function grows by about
        // 1 per pixel.
        const float coverage = std::clamp(0.5f - distance(p), 0.0f, 1.0f);
        if (coverage <= 0) continue;
        Color c = shade(p);
        c.a *= coverage;
        Color32& out = pixels[static_cast<std::size_t>(y * w + x)];
        const Color under = out.ToColor();
        // Source-over blending with colours not multiplied by alpha: the result is divided by the
        // combined alpha to undo the weighting. Alpha 0.5 over alpha 0.5 gives 0.5 + 0.5 * 0.5 =
        // 0.75.
        const float a = c.a + under.a * (1 - c.a);
        // A fully transparent shade over an empty pixel would divide by zero below.
        if (a <= 0) continue;
        out = Color32::FromColor({(c.r * c.a + under.r * under.a * (1 - c.a)) / a,
                                  (c.g * c.a + under.g * under.a * (1 - c.a)) / a,
                                  (c.b * c.a + under.b * under.a * (1 - c.a)) / a, a});
      }
  }
  void Paint(const std::function<float(Vector2)>& distance, const Color& colour) {
    Paint(distance, [colour](Vector2) { return colour; });
  }
  void Fill(const Color& colour) {
    // Every pixel counts as one pixel inside, so coverage is 1 throughout. The colour is still
    // blended, so a translucent fill lets earlier paint show through.
    Paint([](Vector2) { return -1.0f; }, colour);
  }
  void Disc(Vector2 centre, float radius, const Color& colour) {
    Paint([=](Vector2 p) { return glm::length(p - centre) - radius; }, colour);
  }
  void Ring(Vector2 centre, float radius, float width, const Color& colour) {
    // The width is centred on the radius: radius 18 and width 7 cover 14.5 to 21.5 pixels from the
    // centre.
    Paint([=](Vector2 p) { return std::abs(glm::length(p - centre) - radius) - width * 0.5f; }, colour);
  }
  // An axis-aligned box between two corners.
  void Box(Vector2 from, Vector2 to, const Color& colour) {
    // The largest of the four edge distances is negative only when the point is inside all four
    // edges. from must hold the smaller x and y, or nothing lies inside.
    Paint([=](Vector2 p) { return std::max({from.x - p.x, p.x - to.x, from.y - p.y, p.y - to.y}); }, colour);
  }
  void Frame(Vector2 from, Vector2 to, float width, const Color& colour) {
    Paint(
        [=](Vector2 p) {
          const float outside = std::max({from.x - p.x, p.x - to.x, from.y - p.y, p.y - to.y});
          return std::abs(outside + width * 0.5f) - width * 0.5f;
        },
        colour);
  }
  int Width() const { return texture_->Width(); }
  int Height() const { return texture_->Height(); }
  std::shared_ptr<Texture> Done() {
    // Apply comes before the texture is handed over, because Stored copies the uploaded pixels.
    texture_->Apply();
    return texture_;
  }

 private:
  std::shared_ptr<Texture> texture_;
};

// Painting is slow next to building a room (the backdrop and the sections are large), and the
// pictures never change: each is painted once per process, by its kind and size, and every call
// gets a texture of its own made from the stored pixels.
std::shared_ptr<Texture> Stored(const std::string& key, const std::function<std::shared_ptr<Texture>()>& paint) {
  struct Picture {
    int width, height;
    std::vector<Color32> pixels;
  };
  static std::mutex mutex;
  static std::map<std::string, std::shared_ptr<const Picture>> pictures;
  std::shared_ptr<const Picture> picture;
  {
    // The lock covers only the lookup, so a slow painting doesn't hold up calls for other
    // pictures. The shared pointer keeps the picture alive after the lock is released.
    std::lock_guard<std::mutex> lock(mutex);
    if (const auto it = pictures.find(key); it != pictures.end()) picture = it->second;
  }
  if (!picture) {
    const std::shared_ptr<Texture> painted = paint();
    const std::span<const Color32> pixels = painted->UploadedPixels();
    // The span only views the painted texture's pixels, and that texture ends with this block, so
    // they are copied into the picture.
    picture = std::make_shared<const Picture>(Picture{painted->UploadedWidth(), painted->UploadedHeight(),
                                                      std::vector<Color32>(pixels.begin(), pixels.end())});
    std::lock_guard<std::mutex> lock(mutex);
    // Two threads may both miss and paint the same key. emplace then keeps the first entry, and
    // the second thread goes on with its own picture, which has the same pixels.
    pictures.emplace(key, picture);
  }
  auto texture = std::make_shared<Texture>(0, 0, false);
  // The texture starts at 0 by 0 and gets its size here along with the pixels.
  texture->AdoptPixels(picture->width, picture->height, picture->pixels);
  texture->SetFilterMode(FilterMode::Bilinear);
  texture->SetWrapMode(TextureWrapMode::Clamp);
  texture->Apply();
  return texture;
}

const Color CYAN{0.35f, 0.95f, 1.0f, 1};
const Color TEAL{0.10f, 0.45f, 0.50f, 1};

}  // namespace

std::shared_ptr<Texture> ChaseTextures::Backdrop(int width, int height) {
  // The key must name everything that changes the pixels. A new parameter left out of it would
  // return a picture painted for another value.
  return Stored(std::string("Backdrop ") + std::to_string(width) + " " + std::to_string(height), [&] {
    Painter p(width, height);
    // A dark stream of data: a deep blue ground, faint grid lines and a few bright flecks.
    p.Paint([](Vector2) { return -1.0f; },
            [height](Vector2 q) {
              const float t = q.y / static_cast<float>(height);
              return Color{0.02f, 0.04f + 0.03f * t, 0.10f + 0.06f * t, 1};
            });
    // Twelve cells fit the height; the width takes as many as it holds, so the last column may be
    // cut.
    const float cell = static_cast<float>(height) / 12.0f;
    p.Paint(
        [cell](Vector2 q) {
          const float gx = std::abs(std::fmod(q.x, cell) - cell * 0.5f);
          const float gy = std::abs(std::fmod(q.y, cell) - cell * 0.5f);
          return cell * 0.5f - std::max(gx, gy) - 0.6f;
        },
        Color{0.2f, 0.5f, 0.9f, 0.18f});
    for (int i = 0; i < 40; ++i) {
      // Fixed factors scatter the flecks without a random source, so the same size gives the same
      // picture. At width 256, fleck 1 lies at 270.47 - 256 = 14.47.
      const float x = std::fmod(37.0f * static_cast<float>(i) * 7.31f, static_cast<float>(width));
      const float y = std::fmod(53.0f * static_cast<float>(i) * 3.17f, static_cast<float>(height));
      p.Disc({x, y}, 1.2f, Color{0.5f, 0.9f, 1.0f, 0.5f});
    }
    return p.Done();
  });
}

std::shared_ptr<Texture> ChaseTextures::Section(int width, int height, bool gate) {
  return Stored(std::string("Section ") + std::to_string(width) + " " + std::to_string(height) + (gate ? " gate" : ""),
                [&] {
                  Painter p(width, height);
                  // The one-pixel inset leaves a plain section's outermost pixels transparent:
                  // their centres lie 0.5 outside the box, where coverage is 0.
                  const Vector2 lo{1, 1};
                  const Vector2 hi{static_cast<float>(width) - 1, static_cast<float>(height) - 1};
                  p.Box(lo, hi, Color{TEAL.r, TEAL.g, TEAL.b, 0.55f});
                  if (gate) {
                    // Diagonal stripes repeat every 24 in x + y and cover remainders 7 to 17: a
                    // sum of 12 gives -5, inside, and a sum of 24 gives 7, outside.
                    p.Paint([](Vector2 q) { return std::abs(std::fmod(q.x + q.y, 24.0f) - 12.0f) - 5.0f; },
                            Color{1.0f, 0.8f, 0.2f, 0.45f});
                  }
                  p.Frame(lo, hi, 3, gate ? Color{1.0f, 0.85f, 0.3f, 1} : Color{CYAN.r, CYAN.g, CYAN.b, 0.9f});
                  return p.Done();
                });
}

std::shared_ptr<Texture> ChaseTextures::Cover(int width, int height) {
  return Stored(std::string("Cover ") + std::to_string(width) + " " + std::to_string(height), [&] {
    Painter p(width, height);
    p.Fill(Color{0.04f, 0.02f, 0.06f, 0.93f});
    // fmod keeps the sign of its input, and negative remainders would never come within 2 of 16,
    // leaving no stripes where y exceeds x. 4096 is 128 * 32, so adding it keeps the pattern in
    // place and the value positive for heights up to 4096. Stripes cover remainders 14 to 18.
    p.Paint([](Vector2 q) { return std::abs(std::fmod(q.x - q.y + 4096.0f, 32.0f) - 16.0f) - 2.0f; },
            Color{0.6f, 0.2f, 0.5f, 0.35f});
    // A lock in the middle.
    const Vector2 c{static_cast<float>(width) * 0.5f, static_cast<float>(height) * 0.5f};
    // The lock has a fixed size in pixels whatever the cover's size. The box painted next overlaps
    // the lower part of this ring, leaving the upper part showing as the shackle.
    p.Ring(c + Vector2(0, 18), 18, 7, Color{0.9f, 0.5f, 0.8f, 0.9f});
    p.Box(c - Vector2(28, 28), c + Vector2(28, 10), Color{0.9f, 0.5f, 0.8f, 0.9f});
    return p.Done();
  });
}

std::shared_ptr<Texture> ChaseTextures::Shield(int side) {
  return Stored(std::string("Shield ") + std::to_string(side), [&] {
    Painter p(side, side);
    const float s = static_cast<float>(side);
    const Vector2 c{s * 0.5f, s * 0.5f};
    // A hexagon of light.
    auto hexagon = [c](float radius) {
      return [c, radius](Vector2 q) {
        // Folding the point into one quarter lets two side distances stand for all six sides. The
        // radius runs from the centre to a side, not to a corner; the flat sides are at top and
        // bottom and the corners at left and right.
        const Vector2 d = glm::abs(q - c);
        return std::max(d.x * 0.866f + d.y * 0.5f, d.y) - radius;
      };
    };
    p.Paint(hexagon(s * 0.44f), Color{0.2f, 0.8f, 1.0f, 0.35f});
    // An outline around the 0.40 hexagon: at side 100 it covers distances 36.5 to 43.5, just
    // within the glow's 44.
    p.Paint([&](Vector2 q) { return std::abs(hexagon(s * 0.40f)(q)) - s * 0.035f; }, CYAN);
    p.Disc(c, s * 0.12f, Color{0.8f, 1.0f, 1.0f, 0.95f});
    return p.Done();
  });
}

std::shared_ptr<Texture> ChaseTextures::Daroraraz(int side) {
  return Stored(std::string("Daroraraz ") + std::to_string(side), [&] {
    Painter p(side, side);
    const float s = static_cast<float>(side);
    const Vector2 c{s * 0.5f, s * 0.5f};
    // Seen from above: a cloak, a head, a bright visor pointing up the screen.
    p.Disc(c, s * 0.46f, Color{0.9f, 0.3f, 0.7f, 0.25f});
    p.Disc(c, s * 0.34f, Color{0.75f, 0.2f, 0.55f, 1});
    // Positive y is up in the picture, so the head sits slightly forward of the cloak's middle and
    // the visor, painted last, covers its front part.
    p.Disc(c + Vector2(0, s * 0.06f), s * 0.2f, Color{0.98f, 0.8f, 0.7f, 1});
    p.Box(c + Vector2(-s * 0.14f, s * 0.12f), c + Vector2(s * 0.14f, s * 0.19f), Color{0.3f, 1.0f, 0.9f, 1});
    return p.Done();
  });
}

std::shared_ptr<Texture> ChaseTextures::Hologhoul(int side) {
  return Stored(std::string("Hologhoul ") + std::to_string(side), [&] {
    Painter p(side, side);
    const float s = static_cast<float>(side);
    const Vector2 c{s * 0.5f, s * 0.5f};
    p.Disc(c, s * 0.47f, Color{0.3f, 1.0f, 0.4f, 0.2f});
    // A ghost's round head with a ragged hem.
    p.Paint(
        [c, s](Vector2 q) {
          const Vector2 d = q - c;
          // Seven waves around the rim; at side 100 the radius swings between 31 and 37. The
          // factor must be a whole number so that the sine meets itself where atan2 jumps from pi
          // to -pi.
          const float wave = std::sin(std::atan2(d.y, d.x) * 7.0f) * s * 0.03f;
          return glm::length(d) - (s * 0.34f + wave);
        },
        Color{0.25f, 0.85f, 0.35f, 0.95f});
    p.Disc(c + Vector2(-s * 0.12f, s * 0.06f), s * 0.07f, Color{0.05f, 0.1f, 0.05f, 1});
    p.Disc(c + Vector2(s * 0.12f, s * 0.06f), s * 0.07f, Color{0.05f, 0.1f, 0.05f, 1});
    p.Disc(c + Vector2(0, -s * 0.12f), s * 0.05f, Color{0.05f, 0.1f, 0.05f, 1});
    return p.Done();
  });
}

std::shared_ptr<Texture> ChaseTextures::CatchZone(int side) {
  return Stored(std::string("CatchZone ") + std::to_string(side), [&] {
    Painter p(side, side);
    const float s = static_cast<float>(side);
    const Vector2 c{s * 0.5f, s * 0.5f};
    p.Disc(c, s * 0.49f, Color{1.0f, 0.2f, 0.2f, 0.10f});
    // The line stays 2.5 pixels wide at every size while its radius scales. At side 100 it covers
    // 46.75 to 49.25, over the edge of the disc at 49.
    p.Ring(c, s * 0.48f, 2.5f, Color{1.0f, 0.3f, 0.3f, 0.6f});
    return p.Done();
  });
}

std::shared_ptr<Texture> ChaseTextures::Checkpoint(int side) {
  return Stored(std::string("Checkpoint ") + std::to_string(side), [&] {
    Painter p(side, side);
    const float s = static_cast<float>(side);
    const Vector2 c{s * 0.5f, s * 0.5f};
    // The sum of the absolute offsets is constant along a diamond. At side 100 the band meets the
    // axes from 36 to 44 pixels from the centre.
    p.Paint([c, s](Vector2 q) { return std::abs(std::abs(q.x - c.x) + std::abs(q.y - c.y) - s * 0.4f) - s * 0.04f; },
            Color{1.0f, 0.85f, 0.2f, 0.95f});
    p.Disc(c, s * 0.08f, Color{1.0f, 0.95f, 0.6f, 1});
    return p.Done();
  });
}

std::shared_ptr<Texture> ChaseTextures::End(int side) {
  return Stored(std::string("End ") + std::to_string(side), [&] {
    Painter p(side, side);
    const float s = static_cast<float>(side);
    const Vector2 c{s * 0.5f, s * 0.5f};
    p.Paint([c, s](Vector2 q) { return glm::length(q - c) - s * 0.46f; },
            [c, s](Vector2 q) {
              // t runs from 0 in the centre to 1 at the rim, so red rises from 0.7 to 1 while
              // alpha falls from 0.9 to 0.36.
              const float t = glm::length(q - c) / (s * 0.46f);
              return Color{0.7f + 0.3f * t, 0.95f, 1.0f, 0.9f * (1 - 0.6f * t)};
            });
    p.Ring(c, s * 0.36f, s * 0.05f, Color{1, 1, 1, 0.9f});
    p.Ring(c, s * 0.2f, s * 0.04f, Color{1, 1, 1, 0.7f});
    return p.Done();
  });
}

}  // namespace quillow
