#include "platform/render/DrawCache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/FramePainter.h"
#include "platform/render/Texture.h"

namespace quillow::testing {
namespace {

constexpr int WIDTH = 200;
constexpr int HEIGHT = 120;
// No limit on what one frame records (the cases that follow one draw through its frames).
constexpr double UNLIMITED = 1e9;

// Clear, opaque and translucent texels side by side, so a recorded quad has every kind of run.
std::shared_ptr<Texture> Picture(int width, int height, FilterMode filter, int seed = 0) {
  auto texture = std::make_shared<Texture>(width, height, false);
  texture->SetFilterMode(filter);
  std::vector<Color32> pixels;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int band = ((x / 5) + (y / 7) + seed) % 3;
      const auto alpha = static_cast<std::uint8_t>(band == 0 ? 0 : band == 1 ? 255 : (x * 37 + y * 11 + seed) % 256);
      pixels.push_back({static_cast<std::uint8_t>(x * 13 + seed), static_cast<std::uint8_t>(y * 29),
                        static_cast<std::uint8_t>(x * y), alpha});
    }
  texture->SetPixels32(pixels);
  texture->Apply();
  return texture;
}

// What lies under the quads: every pixel different, alpha too.
void PaintBackground(Texture& frame, int frameNumber) {
  std::span<Color32> pixels = frame.MutablePixels();
  for (std::size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = {static_cast<std::uint8_t>(i * 7 + frameNumber), static_cast<std::uint8_t>(i / 3),
                 static_cast<std::uint8_t>(i % 251), static_cast<std::uint8_t>(128 + i % 128)};
}

// Maps the unit square to the screen, turned about the corner at (x, y) and not about its centre.
// The columns are the two sides and that corner: Placement(10, 5, 150, 90) takes (1, 1) to (160,
// 95).
glm::mat3 Placement(float x, float y, float width, float height, float degrees = 0) {
  const float c = std::cos(glm::radians(degrees)), s = std::sin(glm::radians(degrees));
  return glm::mat3(glm::vec3(width * c, width * s, 0), glm::vec3(-height * s, height * c, 0), glm::vec3(x, y, 1));
}

struct Quad {
  const char* what;
  std::shared_ptr<Texture> texture;
  glm::mat3 unitToScreen;
  Rect texRect;
  Color tint;
  bool bilinear;
};

std::vector<Quad> Quads() {
  auto smooth = Picture(40, 30, FilterMode::Bilinear);
  auto large = Picture(96, 96, FilterMode::Bilinear, 1);
  auto blocky = Picture(16, 16, FilterMode::Point, 2);
  glm::mat3 tilted = Placement(60, 20, 70, 60);
  tilted[0].z = 0.004f;  // farther to the right: a perspective quad
  return {
      {"upright, enlarged", smooth, Placement(10, 5, 150, 90), {0, 0, 40, 30}, {1, 1, 1, 1}, true},
      {"upright, shrunk", large, Placement(120, 60, 30, 28), {0, 0, 96, 96}, {1, 1, 1, 1}, true},
      {"turned and tinted", smooth, Placement(100, 10, 80, 70, 30), {0, 0, 40, 30}, {0.9f, 0.4f, 0.7f, 0.6f}, true},
      {"turned past the frame's edges", large, Placement(150, -30, 120, 120, -50), {0, 0, 96, 96}, {1, 1, 1, 1}, true},
      {"point sampled, turned", blocky, Placement(20, 40, 60, 60, 15), {0, 0, 16, 16}, {1, 1, 1, 0.8f}, false},
      {"point sampled, upright, enlarged", blocky, Placement(60, 8, 130, 100), {0, 0, 16, 16}, {1, 1, 1, 1}, false},
      {"part of the picture", smooth, Placement(5, 70, 50, 40), {10.5f, 4, 20, 14}, {1, 1, 1, 1}, true},
      {"in perspective", smooth, tilted, {0, 0, 40, 30}, {1, 1, 1, 1}, true},
  };
}

void DrawAll(FramePainter& painter, const std::vector<Quad>& quads) {
  for (const Quad& q : quads) painter.DrawQuad(q.unitToScreen, *q.texture, q.texRect, q.tint, q.bilinear);
}

// The same quads drawn frame after frame through a cache and afresh: the frames must not differ
// by a bit, whatever the cache does with them.
class DrawCacheTest : public ::testing::Test {
 protected:
  void ExpectFrameAsPaintedAfresh(DrawCache& cache, const std::vector<Quad>& quads, int frameNumber) {
    Texture afresh(WIDTH, HEIGHT, false), kept(WIDTH, HEIGHT, false);
    PaintBackground(afresh, frameNumber);
    PaintBackground(kept, frameNumber);
    FramePainter plain(afresh), cached(kept, &cache);
    DrawAll(plain, quads);
    DrawAll(cached, quads);
    // This must follow the draws: the cache lets go of what was not drawn since the last call.
    cache.EndFrame();
    const auto a = afresh.Pixels(), b = kept.Pixels();
    std::size_t differ = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b || a[i].a != b[i].a) ++differ;
    EXPECT_EQ(differ, 0u) << "pixels differ in frame " << frameNumber;
  }
};

TEST_F(DrawCacheTest, QuadsLaidFromTheirSamplesMakeTheFramePaintedAfresh) {
  const std::vector<Quad> quads = Quads();
  DrawCache cache(4, DrawCache::STILL_FRAMES, UNLIMITED);
  // Painted until they have stood still for STILL_FRAMES frames, then recorded and laid, then
  // laid from what was kept.
  for (int frame = 0; frame < DrawCache::STILL_FRAMES + 2; ++frame) {
    SCOPED_TRACE(frame);
    ExpectFrameAsPaintedAfresh(cache, quads, frame);
  }
  EXPECT_EQ(cache.KeptDraws(), quads.size());
  EXPECT_EQ(cache.DrawsLaid(), static_cast<std::int64_t>(3 * quads.size()));
}

// A disc on clear texels, with whole clear and solid tiles, which the painter skips or writes
// without blending.
std::shared_ptr<Texture> Disc(int side) {
  auto texture = std::make_shared<Texture>(side, side, false);
  texture->SetFilterMode(FilterMode::Bilinear);
  std::vector<Color32> pixels;
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const double d = std::hypot(x + 0.5 - side / 2.0, y + 0.5 - side / 2.0) / side;
      const auto alpha = static_cast<std::uint8_t>(d < 0.25 ? 255 : d < 0.3 ? (x * 31 + y) % 256 : 0);
      pixels.push_back({static_cast<std::uint8_t>(x * 5), static_cast<std::uint8_t>(y * 3), 90, alpha});
    }
  texture->SetPixels32(pixels);
  texture->Apply();
  return texture;
}

TEST_F(DrawCacheTest, ARecordingWritesItsClearPixelsOverWhatAnEarlierOneLeftInTheScratchFrame) {
  // Recorded in one frame, one after another into the same scratch frame: the opaque picture
  // over the whole frame first, then discs upright, turned and stretched over it, whose clear
  // pixels must be recorded clear, not as what the first left there.
  auto opaque = Picture(40, 30, FilterMode::Bilinear);
  {
    std::vector<Color32> pixels = opaque->GetPixels32();
    for (Color32& c : pixels) c.a = 255;
    opaque->SetPixels32(pixels);
    opaque->Apply();
  }
  auto disc = Disc(64);
  const std::vector<Quad> quads = {
      {"opaque, the whole frame",
       opaque,
       Placement(-5, -5, WIDTH + 10, HEIGHT + 10),
       {0, 0, 40, 30},
       {1, 1, 1, 1},
       true},
      {"disc upright", disc, Placement(10, 5, 110, 110), {0, 0, 64, 64}, {1, 1, 1, 1}, true},
      {"disc turned", disc, Placement(110, -20, 100, 100, 35), {0, 0, 64, 64}, {1, 1, 1, 1}, true},
      {"disc turned, faded", disc, Placement(60, 0, 90, 90, -70), {0, 0, 64, 64}, {1, 1, 1, 0.7f}, true},
      {"disc stretched tall", disc, Placement(150, -200, 40, 600), {0, 0, 64, 64}, {1, 1, 1, 1}, true},
  };
  DrawCache cache(8, DrawCache::STILL_FRAMES, UNLIMITED);
  for (int frame = 0; frame < DrawCache::STILL_FRAMES + 2; ++frame) {
    SCOPED_TRACE(frame);
    ExpectFrameAsPaintedAfresh(cache, quads, frame);
  }
  EXPECT_EQ(cache.KeptDraws(), quads.size());
}

TEST_F(DrawCacheTest, AFrameOpenedByTheSameKeptDrawsIsTheFramePaintedAfreshWhateverComesBetweenThem) {
  // A backdrop over the whole frame and still layers over it open every frame, so the frame they
  // make is kept and copied; then one of them moves, one goes, a rectangle comes between them,
  // two change places, one is drawn tinted: each time the frame must be the one painted afresh.
  auto backdrop = Picture(40, 30, FilterMode::Bilinear);
  {
    std::vector<Color32> pixels = backdrop->GetPixels32();
    for (Color32& c : pixels) c.a = 255;
    backdrop->SetPixels32(pixels);
    backdrop->Apply();
  }
  auto disc = Disc(64);
  auto smooth = Picture(40, 30, FilterMode::Bilinear, 3);
  std::vector<Quad> still = {
      {"backdrop", backdrop, Placement(-5, -5, WIDTH + 10, HEIGHT + 10), {0, 0, 40, 30}, {1, 1, 1, 1}, true},
      {"disc", disc, Placement(10, 5, 110, 110), {0, 0, 64, 64}, {1, 1, 1, 1}, true},
      {"turned", smooth, Placement(100, 10, 80, 70, 30), {0, 0, 40, 30}, {0.9f, 0.4f, 0.7f, 0.6f}, true},
      {"faded disc", disc, Placement(60, 0, 90, 90, -70), {0, 0, 64, 64}, {1, 1, 1, 0.7f}, true},
  };
  const Quad moving{"moving", disc, Placement(30, 20, 50, 50, 10), {0, 0, 64, 64}, {1, 1, 1, 1}, true};
  struct Frame {
    const char* what;
    void (*change)(std::vector<Quad>&);
    bool rectangleAfterTheSecond;
  };
  const auto same = [](std::vector<Quad>&) {};
  const std::vector<Frame> frames = {
      {"still", same, false},
      {"still", same, false},
      {"still", same, false},
      {"still", same, false},
      {"still", same, false},
      {"still", same, false},
      {"the third moved", [](std::vector<Quad>& q) { q[2].unitToScreen[2].x += 0.5f; }, false},
      {"still", same, false},
      {"still", same, false},
      {"still", same, false},
      {"still", same, false},
      {"a rectangle between them", same, true},
      {"still", same, false},
      {"still", same, false},
      {"still", same, false},
      {"the last one gone", [](std::vector<Quad>& q) { q.pop_back(); }, false},
      {"still", same, false},
      {"still", same, false},
      {"still", same, false},
      {"the second and the third swapped", [](std::vector<Quad>& q) { std::swap(q[1], q[2]); }, false},
      {"still", same, false},
      {"still", same, false},
      {"the second tinted", [](std::vector<Quad>& q) { q[1].tint.g = 0.5f; }, false},
      {"still", same, false},
      {"the backdrop alone", [](std::vector<Quad>& q) { q.resize(1); }, false},
      {"still", same, false},
  };
  DrawCache cache(8, DrawCache::STILL_FRAMES, UNLIMITED);
  cache.Reserve(WIDTH, HEIGHT);  // room for the kept leading frame
  int number = 0;
  for (const Frame& f : frames) {
    SCOPED_TRACE(std::string(f.what) + ", frame " + std::to_string(number));
    std::vector<Quad> quads = still;
    f.change(quads);
    // What changes stays changed from here on, as in a scene.
    still = quads;
    Texture afresh(WIDTH, HEIGHT, false), kept(WIDTH, HEIGHT, false);
    PaintBackground(afresh, number);
    PaintBackground(kept, number);
    FramePainter plain(afresh), cached(kept, &cache);
    for (FramePainter* painter : {&plain, &cached}) {
      for (std::size_t i = 0; i < quads.size(); ++i) {
        const Quad& q = quads[i];
        painter->DrawQuad(q.unitToScreen, *q.texture, q.texRect, q.tint, q.bilinear);
        if (i == 1 && f.rectangleAfterTheSecond) painter->FillRect({20, 30, 90, 40}, {0.2f, 0.9f, 0.3f, 0.5f});
      }
      painter->DrawQuad(moving.unitToScreen * glm::mat3(1, 0, 0, 0, 1, 0, 0.01f * number, 0, 1), *moving.texture,
                        moving.texRect, moving.tint, moving.bilinear);
    }
    cache.EndFrame();
    const auto a = afresh.Pixels(), b = kept.Pixels();
    std::size_t differ = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
      if (!(a[i] == b[i])) ++differ;
    EXPECT_EQ(differ, 0u);
    ++number;
  }
}

TEST_F(DrawCacheTest, ANewUploadPlacementOrTintIsPaintedAfresh) {
  std::vector<Quad> quads = Quads();
  quads.resize(3);
  DrawCache cache(4, DrawCache::STILL_FRAMES, UNLIMITED);
  for (int frame = 0; frame < 3; ++frame) ExpectFrameAsPaintedAfresh(cache, quads, frame);
  struct Change {
    const char* what;
    void (*apply)(std::vector<Quad>&);
    int stillLaid;  // of the three, in the frame of the change
  };
  const Change changes[] = {
      {"the picture uploaded again, changed",
       [](std::vector<Quad>& q) {
         Texture& t = *q[0].texture;
         t.SetPixel(3, 3, {1, 2, 3, 200});
         t.Apply();
       },
       1},  // the first and the third quad show that picture
      {"moved by a fraction of a pixel", [](std::vector<Quad>& q) { q[1].unitToScreen[2].x += 0.25f; }, 2},
      {"tinted", [](std::vector<Quad>& q) { q[2].tint.a = 0.5f; }, 2},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    change.apply(quads);
    const std::int64_t laid = cache.DrawsLaid();
    ExpectFrameAsPaintedAfresh(cache, quads, 5);
    EXPECT_EQ(cache.DrawsLaid() - laid, change.stillLaid);
    ExpectFrameAsPaintedAfresh(cache, quads, 6);
    ExpectFrameAsPaintedAfresh(cache, quads, 7);
    // In the three frames from the change on, the others in each, the changed ones once they
    // have stood still again for STILL_FRAMES frames.
    const int changed = 3 - change.stillLaid;
    EXPECT_EQ(cache.DrawsLaid() - laid, 3 * change.stillLaid + changed * (3 - (DrawCache::STILL_FRAMES - 1)));
  }
}

// A frame records draws covering half a screen at most (the first whatever its size): the
// quads that come to rest together are recorded over the frames after, and every frame is the
// one painted afresh meanwhile.
TEST_F(DrawCacheTest, DrawsComingToRestTogetherAreRecordedOverSeveralFrames) {
  const std::vector<Quad> quads = Quads();
  DrawCache cache;
  std::vector<std::size_t> kept;
  for (int frame = 0; frame < DrawCache::STILL_FRAMES + 8; ++frame) {
    ExpectFrameAsPaintedAfresh(cache, quads, frame);
    kept.push_back(cache.KeptDraws());
  }
  const std::size_t atRest = static_cast<std::size_t>(DrawCache::STILL_FRAMES) - 1;
  EXPECT_EQ(kept[atRest - 1], 0u);
  EXPECT_GT(kept[atRest], 0u);
  EXPECT_LT(kept[atRest], quads.size()) << "all recorded in one frame";
  EXPECT_EQ(kept.back(), quads.size());
}

TEST_F(DrawCacheTest, AQuadMovingEveryFrameIsNeverKept) {
  std::vector<Quad> quads = Quads();
  quads.resize(1);
  DrawCache cache;
  for (int frame = 0; frame < 5; ++frame) {
    // Place and angle both change each frame, so no draw ever matches the one before it and
    // nothing is worth recording.
    quads[0].unitToScreen = Placement(10.0f + static_cast<float>(frame) * 3.5f, 5, 150, 90, static_cast<float>(frame));
    ExpectFrameAsPaintedAfresh(cache, quads, frame);
  }
  EXPECT_EQ(cache.KeptDraws(), 0u);
  EXPECT_EQ(cache.DrawsLaid(), 0);
}

TEST_F(DrawCacheTest, DrawsBeyondTheCachesRoomArePaintedAndLetGo) {
  const std::vector<Quad> quads = Quads();
  // With room for no pixels, each draw falls back to painting, and the frames must still match.
  DrawCache cache(0);
  for (int frame = 0; frame < 4; ++frame) ExpectFrameAsPaintedAfresh(cache, quads, frame);
  EXPECT_EQ(cache.KeptDraws(), 0u);
  EXPECT_EQ(cache.KeptPixels(), 0u);
}

TEST_F(DrawCacheTest, DrawsThatStopAreForgottenAtTheFramesEnd) {
  std::vector<Quad> quads = Quads();
  DrawCache cache;
  for (int frame = 0; frame < 3; ++frame) ExpectFrameAsPaintedAfresh(cache, quads, frame);
  quads.resize(2);
  ExpectFrameAsPaintedAfresh(cache, quads, 3);
  EXPECT_EQ(cache.KeptDraws(), 2u);
  quads.clear();
  // No quad is drawn here, so ending the frame alone has to release the last two draws and their
  // pixels.
  ExpectFrameAsPaintedAfresh(cache, quads, 4);
  EXPECT_EQ(cache.KeptDraws(), 0u);
  EXPECT_EQ(cache.KeptPixels(), 0u);
}

}  // namespace
}  // namespace quillow::testing
