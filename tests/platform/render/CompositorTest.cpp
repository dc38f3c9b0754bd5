#include "platform/render/Compositor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <span>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/FileIO.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/FontFace.h"
#include "platform/render/ImageCodec.h"
#include "platform/render/RenderStats.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/support/WorldFixture.h"

namespace quillow::testing {
namespace {

constexpr Color32 RED{255, 0, 0, 255};
constexpr Color32 GREEN{0, 255, 0, 255};
constexpr Color32 BLUE{0, 0, 255, 255};
constexpr Color32 BLACK{0, 0, 0, 255};
constexpr Color32 GREY{128, 128, 128, 255};

::testing::AssertionResult Near(Color32 actual, Color32 expected, int tolerance = 1) {
  // The channels are promoted to int before the subtraction, so 0 against 255 gives -255 and not a
  // wrapped 1. Alpha counts as much as the colours do.
  if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
      std::abs(actual.b - expected.b) <= tolerance && std::abs(actual.a - expected.a) <= tolerance)
    return ::testing::AssertionSuccess();
  // The int casts make the 8-bit channels print as numbers; streamed as they are they would come
  // out as characters.
  return ::testing::AssertionFailure() << "(" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", "
                                       << int(actual.a) << ") instead of (" << int(expected.r) << ", "
                                       << int(expected.g) << ", " << int(expected.b) << ", " << int(expected.a) << ")";
}

std::shared_ptr<Texture> Solid(Color32 colour, int size = 10) {
  auto texture = std::make_shared<Texture>(size, size, false);
  // The cast comes before the multiplication, so the texel count is computed as a size_t.
  texture->SetPixels32(std::vector<Color32>(static_cast<std::size_t>(size) * size, colour));
  // Sprites are drawn from the uploaded texels, so without this call the colour set above would
  // not reach the screen.
  texture->Apply();
  return texture;
}

// A 200 x 100 screen under an orthographic camera of half height 5 looking at +z from z = -10:
// one world unit is 10 pixels and the world origin is the pixel (100, 50).
class CompositorTest : public WorldFixture {
 protected:
  CompositorTest() {
    WorldConfig config = DefaultConfig();
    config.device.screenWidth = 200;
    config.device.screenHeight = 100;
    NewWorld(config);
    GameObject& eye = world().CreateObject("Main Camera");
    eye.GetTransform().SetPosition({0, 0, -10});
    camera = &eye.AddComponent<Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5;
    // The background is clear black, yet the tests expect empty pixels to equal BLACK with alpha
    // 255: the composed frame has to come out opaque.
    camera->backgroundColor = {0, 0, 0, 0};
  }

  // A sprite of 10 x 10 texels at 10 pixels per unit: one unit square, 10 x 10 screen pixels.
  SpriteRenderer& AddSprite(const std::string& name, std::shared_ptr<Texture> texture, Vector3 position,
                            int order = 0) {
    GameObject& object = world().CreateObject(name);
    object.GetTransform().SetPosition(position);
    auto& renderer = object.AddComponent<SpriteRenderer>();
    // The pivot in the middle puts the object's position at the centre of the square. At the
    // origin it covers pixels x 95..104 and y 45..54, so the often probed pixel (100, 50) lies
    // inside.
    renderer.SetSprite(Sprite::Create(std::move(texture), {0.5f, 0.5f}, 10));
    renderer.SetSortingOrder(order);
    return renderer;
  }

  // Requests a frame, steps the world once so that it gets composed, and hands back the
  // compositor's own frame by reference. The request has to come first, because a step without one
  // composes nothing unless the compositor is always on. Copy the pixels if they must outlive the
  // next draw.
  const Texture& Draw() {
    Compositor& compositor = world().Get<Compositor>();
    compositor.RequestFrame();
    StepFrames(1);
    return compositor.Frame();
  }

  // Set by the constructor and not owned here; tests change its fields between draws.
  Camera* camera = nullptr;
};

TEST_F(CompositorTest, OverlappingSpritesFollowSortingOrderAndBlendByAlpha) {
  // Red covers x 95..104, blue 100..109 (pixels), both rows 45..54; blue is half transparent.
  SpriteRenderer& red = AddSprite("Red", Solid(RED), {0, 0, 0}, 0);
  SpriteRenderer& blue = AddSprite("Blue", Solid(BLUE), {0.5f, 0, 0}, 1);
  // Alpha 0.5 becomes about 128 of 255. Over red that leaves 255 * 127 / 255 = 127 of red and adds
  // 128 of blue, and the tolerance of 1 absorbs the choice of rounding.
  blue.SetColor({1, 1, 1, 0.5f});

  const Texture& frame = Draw();
  ASSERT_EQ(frame.Width(), 200);
  ASSERT_EQ(frame.Height(), 100);
  EXPECT_TRUE(Near(frame.GetPixel(97, 50), RED));
  EXPECT_TRUE(Near(frame.GetPixel(102, 50), {127, 0, 128, 255}));  // half blue over red
  EXPECT_TRUE(Near(frame.GetPixel(107, 50), {0, 0, 128, 255}));    // half blue over the background
  EXPECT_TRUE(Near(frame.GetPixel(50, 50), BLACK));

  // An opaque sprite on top hides the other completely, whatever their creation order.
  red.SetSortingOrder(2);
  // Order 2 now beats blue's 1 although red was created first. Any trace of blue here would mean
  // the old order was still in use.
  EXPECT_TRUE(Near(Draw().GetPixel(102, 50), RED));
}

// Under a first sprite that covers every pixel centre of the frame the background is not
// painted. Whether it is or not, nothing of the frame before may show: a backdrop exactly the
// frame's size, one larger, one a little short of an edge (inside or outside the outermost
// pixel centres), one off by half a pixel and one turned a little, each composed after a red
// frame and after a blue one, must come out the same, with no red or blue left anywhere.
TEST_F(CompositorTest, ABackdropOverTheFrameLeavesNothingOfTheFrameBefore) {
  struct Case {
    const char* what;
    Vector2 scale;  // units (10 pixels each)
    Vector3 position;
    float turn;  // degrees about the view axis
  };
  const Case cases[] = {
      {"exactly the frame", {20, 10}, {0, 0, 1}, 0},
      {"larger", {20.5f, 10.5f}, {0, 0, 1}, 0},
      {"short of the left edge, inside the first pixel centres", {19.96f, 10}, {0.02f, 0, 1}, 0},
      {"short of the left edge, past the first pixel centres", {19.94f, 10}, {0.03f, 0, 1}, 0},
      {"short of the top edge", {20, 9.94f}, {0, -0.03f, 1}, 0},
      {"half a pixel off", {20, 10}, {0.05f, 0.05f, 1}, 0},
      {"turned a little", {20.2f, 10.2f}, {0, 0, 1}, 0.5f},
  };
  auto grey = std::make_shared<Texture>(4, 2, false);
  grey->SetPixels32(std::vector<Color32>(8, GREY));
  grey->Apply();
  grey->SetFilterMode(FilterMode::Point);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Color32> frames[2];
    for (int k = 0; k < 2; ++k) {
      // The frame before: red or blue everywhere.
      SpriteRenderer& before = AddSprite("Before", Solid(k == 0 ? RED : BLUE), {0, 0, 1});
      before.GetTransform().SetLocalScale({30, 30, 1});
      Draw();
      before.GetGameObject().SetActive(false);
      GameObject& backdrop = world().CreateObject("Backdrop");
      backdrop.GetTransform().SetPosition(c.position);
      backdrop.GetTransform().SetEulerAngles({0, 0, c.turn});
      backdrop.GetTransform().SetLocalScale({c.scale.x / 4, c.scale.y / 2, 1});
      backdrop.AddComponent<SpriteRenderer>().SetSprite(Sprite::Create(grey, {0.5f, 0.5f}, 1));
      frames[k] = Draw().GetPixels32();
      backdrop.SetActive(false);
    }
    int differ = 0, stale = 0, shown = 0;
    for (std::size_t i = 0; i < frames[0].size(); ++i) {
      differ += !(frames[0][i] == frames[1][i]);
      stale += frames[0][i] == RED || frames[1][i] == BLUE;
      shown += frames[0][i] == GREY;
    }
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(stale, 0);
    EXPECT_GT(shown, 19000);
  }
}

TEST_F(CompositorTest, WithinOneSortingOrderTheNearerSpriteIsDrawnLast) {
  struct Case {
    float redZ, greenZ;
    Color32 expected;
  };
  // The camera looks along +z from z = -10, so the smaller z is nearer: -3 is 7 units away and -2
  // is 8, which makes green win the last case. In the first case the winner is the sprite created
  // first, so creation order alone cannot pass the test.
  const Case cases[] = {{0, 1, RED}, {1, 0, GREEN}, {-2, -3, GREEN}};
  for (const Case& c : cases) {
    SpriteRenderer& red = AddSprite("Red", Solid(RED), {0, 0, c.redZ});
    SpriteRenderer& green = AddSprite("Green", Solid(GREEN), {0, 0, c.greenZ});
    EXPECT_TRUE(Near(Draw().GetPixel(100, 50), c.expected)) << c.redZ << " / " << c.greenZ;
    // Both objects go before the next case, or their sprites would still cover the probed pixel.
    world().Destroy(red.GetGameObject());
    world().Destroy(green.GetGameObject());
  }
}

TEST_F(CompositorTest, SpritesLandWhereTheCameraPutsThem) {
  AddSprite("Piece", Solid(RED), {3, -2, 0});       // pixels x 125..134, y 25..34
  camera->GetTransform().SetPosition({1, 0, -10});  // everything moves 10 pixels left
  const Texture& frame = Draw();
  const Vector3 centre = camera->WorldToScreenPoint({3, -2, 0});
  EXPECT_TRUE(Near(frame.GetPixel(static_cast<int>(centre.x), static_cast<int>(centre.y)), RED));
  struct Probe {
    int x, y;
    bool inside;
  };
  const Probe probes[] = {{115, 25, true},  {124, 34, true},  {114, 30, false},
                          {125, 30, false}, {120, 24, false}, {120, 35, false}};
  for (const Probe& p : probes)
    EXPECT_TRUE(Near(frame.GetPixel(p.x, p.y), p.inside ? RED : BLACK)) << p.x << ", " << p.y;
}

TEST_F(CompositorTest, TurnedAndTiltedSpritesShowEachQuarterWhereTheCameraProjectsIt) {
  // Four quarters in four colours, point-sampled, on a 4 x 4 unit sprite.
  auto texture = std::make_shared<Texture>(2, 2, false);
  texture->SetFilterMode(FilterMode::Point);
  const Color32 quarters[4] = {
      RED, GREEN, BLUE, {255, 255, 0, 255}};  // lower left, lower right, upper left, upper right
  texture->SetPixels32(quarters);
  texture->Apply();
  struct Case {
    const char* what;
    bool orthographic;
    Vector3 euler;
    bool flipX;
  };
  const Case cases[] = {
      {"flat, orthographic", true, {0, 0, 0}, false},
      {"turned in the screen plane", true, {0, 0, 30}, false},
      {"mirrored and turned", true, {0, 0, -50}, true},
      {"tilted away, perspective", false, {0, 55, 0}, false},
      {"tilted back, perspective", false, {-40, 0, 0}, false},
      {"tilted, turned and mirrored, perspective", false, {25, -35, 15}, true},
  };
  GameObject& object = world().CreateObject("Board");
  auto& renderer = object.AddComponent<SpriteRenderer>();
  renderer.SetSprite(Sprite::Create(texture, {0.5f, 0.5f}, 0.5f));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    camera->orthographic = c.orthographic;
    camera->fieldOfView = 60;
    object.GetTransform().SetEulerAngles(c.euler);
    renderer.SetFlipX(c.flipX);
    const Texture& frame = Draw();
    for (int quarter = 0; quarter < 4; ++quarter) {
      // The quarter's centre in the sprite's own space; mirroring swaps left and right.
      Vector3 local{quarter % 2 ? 1.0f : -1.0f, quarter / 2 ? 1.0f : -1.0f, 0};
      if (c.flipX) local.x = -local.x;
      const Vector3 screen = camera->WorldToScreenPoint(object.GetTransform().TransformPoint(local));
      EXPECT_TRUE(Near(frame.GetPixel(static_cast<int>(screen.x), static_cast<int>(screen.y)), quarters[quarter]))
          << "quarter " << quarter;
    }
  }
}

TEST_F(CompositorTest, FramesFromKeptDrawsAreTheFramesPaintedAfresh) {
  // A backdrop that stays, a turned sprite that stays, one that moves and one whose tint
  // changes: frame by frame the same pictures with the compositor keeping draws and without.
  auto gradient = std::make_shared<Texture>(16, 8, false);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x)
      gradient->SetPixel(x, y,
                         {static_cast<std::uint8_t>(x * 16), static_cast<std::uint8_t>(y * 32), 90,
                          static_cast<std::uint8_t>(x < 4 ? 0 : 40 + x * 13)});
  gradient->Apply();
  SpriteRenderer& backdrop = AddSprite("Backdrop", Solid(GREY, 4), {0, 0, 1}, -1);
  backdrop.GetTransform().SetLocalScale({60, 30, 1});
  SpriteRenderer& still = AddSprite("Still", gradient, {-3, 1, 0});
  still.GetTransform().SetEulerAngles({0, 0, 25});
  still.GetTransform().SetLocalScale({6, 6, 1});
  SpriteRenderer& moving = AddSprite("Moving", gradient, {0, 0, 0}, 1);
  moving.GetTransform().SetLocalScale({4, 4, 1});
  SpriteRenderer& fading = AddSprite("Fading", gradient, {4, -2, 0}, 2);
  fading.GetTransform().SetLocalScale({5, 3, 1});
  Compositor& compositor = world().Get<Compositor>();
  std::vector<std::vector<Color32>> frames[2];
  std::int64_t laid = 0;
  for (const bool keep : {true, false}) {
    compositor.SetKeepsDraws(keep);
    for (int frame = 0; frame < 5; ++frame) {
      moving.GetTransform().SetPosition({-6.0f + 1.3f * static_cast<float>(frame), 0.5f, 0});
      fading.SetColor({1, 1, 1, frame < 2 ? 1.0f : 0.5f});
      const auto pixels = Draw().Pixels();
      frames[keep ? 0 : 1].emplace_back(pixels.begin(), pixels.end());
    }
    if (keep) laid = compositor.KeptDraws().DrawsLaid();
  }
  // Once a draw has stood still for DrawCache::STILL_FRAMES frames (three): the backdrop from
  // the third frame on; the still sprite from the fourth (the backdrop, a whole screen, took the
  // third frame's recording); the fading one once its new tint (from the third frame) has
  // stood as long: 1 + 2 + 3. The moving one never.
  static_assert(DrawCache::STILL_FRAMES == 3);
  EXPECT_EQ(laid, 6);
  for (int frame = 0; frame < 5; ++frame) {
    std::size_t differ = 0;
    for (std::size_t i = 0; i < frames[0][frame].size(); ++i) {
      const Color32 a = frames[0][frame][i], b = frames[1][frame][i];
      if (a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a) ++differ;
    }
    EXPECT_EQ(differ, 0u) << "frame " << frame;
  }
}

TEST_F(CompositorTest, OnlyActiveEnabledSpritesOnVisibleLayersAreDrawn) {
  struct Case {
    const char* what;
    void (*change)(SpriteRenderer&, Camera&);
    bool drawn;
  };
  const Case cases[] = {
      {"as created", [](SpriteRenderer&, Camera&) {}, true},
      {"renderer disabled", [](SpriteRenderer& r, Camera&) { r.SetEnabled(false); }, false},
      {"object inactive", [](SpriteRenderer& r, Camera&) { r.GetGameObject().SetActive(false); }, false},
      {"layer culled",
       [](SpriteRenderer& r, Camera& c) {
         r.GetGameObject().SetLayer(5);
         c.cullingMask = ~(1u << 5);
       },
       false},
      {"no sprite", [](SpriteRenderer& r, Camera&) { r.SetSprite(nullptr); }, false},
      {"fully transparent",
       [](SpriteRenderer& r, Camera&) {
         r.SetColor({1, 1, 1, 0});
       },
       false},
      {"behind the camera",
       [](SpriteRenderer& r, Camera&) {
         r.GetTransform().SetPosition({0, 0, -20});
       },
       false},
  };
  for (const Case& c : cases) {
    camera->cullingMask = 0xFFFFFFFFu;
    SpriteRenderer& renderer = AddSprite("Piece", Solid(GREEN), {0, 0, 0});
    c.change(renderer, *camera);
    EXPECT_TRUE(Near(Draw().GetPixel(100, 50), c.drawn ? GREEN : BLACK)) << c.what;
    world().Destroy(renderer.GetGameObject());
  }
}

TEST_F(CompositorTest, MirroringTintAndFilteringShapeThePicture) {
  // Left column black, right column white, 2 x 1 texels stretched over 20 x 10 pixels.
  auto texture = std::make_shared<Texture>(2, 1, false);
  texture->SetPixel(0, 0, BLACK);
  texture->SetPixel(1, 0, {255, 255, 255, 255});
  texture->SetFilterMode(FilterMode::Point);
  texture->Apply();
  GameObject& object = world().CreateObject("Piece");
  auto& renderer = object.AddComponent<SpriteRenderer>();
  renderer.SetSprite(Sprite::Create(texture, {0.5f, 0.5f}, 1.0f));  // 2 x 1 units = 20 x 10 pixels
  // A grey background of about 51 per channel tells a black texel from a pixel where nothing was
  // drawn.
  camera->backgroundColor = {0.2f, 0.2f, 0.2f, 1};

  const Texture& plain = Draw();  // pixels x 90..109
  // Each texel is 10 pixels wide, so black fills 90..99 and white 100..109. The probes at 99 and
  // 100 sit on both sides of that border.
  EXPECT_TRUE(Near(plain.GetPixel(91, 50), BLACK));
  EXPECT_TRUE(Near(plain.GetPixel(99, 50), BLACK));
  EXPECT_TRUE(Near(plain.GetPixel(100, 50), {255, 255, 255, 255}));

  renderer.SetFlipX(true);
  renderer.SetColor({1, 0.5f, 0, 1});
  const Texture& flipped = Draw();
  // Mirroring brings the white texel to the left, where the tint multiplies it to (255, 128, 0).
  // The black texel, now on the right, stays black under any tint.
  EXPECT_TRUE(Near(flipped.GetPixel(91, 50), {255, 128, 0, 255}));
  EXPECT_TRUE(Near(flipped.GetPixel(108, 50), BLACK));

  // Bilinear: a ramp between the two texel centres (pixels 95 and 105), flat beyond them.
  renderer.SetFlipX(false);
  renderer.SetColor(Color::White());
  // There is no Apply after this change; the next draw is expected to follow the new mode
  // regardless.
  texture->SetFilterMode(FilterMode::Bilinear);
  const Texture& smooth = Draw();
  EXPECT_TRUE(Near(smooth.GetPixel(91, 50), BLACK));
  // Pixel 100 has its centre at 100.5, so the ramp stands at (100.5 - 95) / 10 = 0.55, about 140.
  // The wide tolerance leaves room for how the sampler rounds its weights.
  EXPECT_TRUE(Near(smooth.GetPixel(100, 50), {140, 140, 140, 255}, 14));
  EXPECT_LT(smooth.GetPixel(98, 50).r, smooth.GetPixel(102, 50).r);
  EXPECT_TRUE(Near(smooth.GetPixel(108, 50), {255, 255, 255, 255}));
}

TEST_F(CompositorTest, TheScreenShowsWhatWasUploadedNotWhatWasWrittenSince) {
  auto texture = Solid(RED);
  AddSprite("Piece", texture, {0, 0, 0});
  // This changes the texels without uploading them, so the next frame must still show the red that
  // Solid applied.
  texture->SetPixels32(std::vector<Color32>(100, BLUE));
  EXPECT_TRUE(Near(Draw().GetPixel(100, 50), RED));
  texture->Apply();
  EXPECT_TRUE(Near(Draw().GetPixel(100, 50), BLUE));
}

TEST_F(CompositorTest, FramesAreDrawnOnlyWhenAskedForOrAlwaysOn) {
  Compositor& compositor = world().Get<Compositor>();
  RenderStats& stats = world().Get<RenderStats>();
  StepFrames(3);
  // Stepping alone composes nothing.
  EXPECT_EQ(stats.framesComposed, 0);
  compositor.RequestFrame();
  StepFrames(3);
  // One request pays for one frame; the other two steps compose nothing.
  EXPECT_EQ(stats.framesComposed, 1);
  compositor.SetAlwaysOn(true);
  StepFrames(3);
  // Always on composes in every step: 1 + 3 = 4.
  EXPECT_EQ(stats.framesComposed, 4);
  EXPECT_EQ(compositor.ComposedFrameNumber(), world().Clock().FrameCount());
  // Already drawn this frame: a screenshot does not draw it again.
  compositor.EnsureFrame();
  EXPECT_EQ(stats.framesComposed, 4);
}

// Hides its own sprite for one frame and takes a screenshot at the end of it.
class Snapshotter : public Behaviour {
 public:
  // The sprite is switched off before the wait and on again after the capture, so the picture has
  // to be taken in between. The hidden pointer must be set before this starts, as it is used
  // without a check.
  Routine Take() {
    hidden->SetEnabled(false);
    co_await WaitForEndOfFrame{};
    shot = ScreenCapture::CaptureScreenshotAsTexture(GetWorld());
    hidden->SetEnabled(true);
  }
  SpriteRenderer* hidden = nullptr;
  // Null until the capture has run, which the test checks before it reads the picture.
  std::shared_ptr<Texture> shot;
};

TEST_F(CompositorTest, AScreenshotAtTheEndOfAFrameShowsThatFrame) {
  AddSprite("Scene", Solid(RED), {-5, 0, 0});
  SpriteRenderer& panel = AddSprite("Panel", Solid(GREEN), {5, 0, 0});
  auto& snapshotter = world().CreateObject("Reporter").AddComponent<Snapshotter>();
  snapshotter.hidden = &panel;
  // Neither step is preceded by a request for a frame, so the capture itself has to see to it that
  // one is composed.
  StepFrames(1);
  snapshotter.StartCoroutine(snapshotter.Take());
  StepFrames(1);

  ASSERT_NE(snapshotter.shot, nullptr);
  const Texture& shot = *snapshotter.shot;
  EXPECT_EQ(shot.Width(), 200);
  EXPECT_EQ(shot.Height(), 100);
  EXPECT_FALSE(shot.HasMipmaps());
  EXPECT_TRUE(shot.IsLinear());
  // The screenshot arrives already uploaded once and can be drawn without another Apply.
  EXPECT_EQ(shot.ApplyCount(), 1);
  EXPECT_TRUE(Near(shot.GetPixel(50, 50), RED));
  EXPECT_TRUE(Near(shot.GetPixel(150, 50), BLACK));  // the panel was hidden
  // The panel is enabled again by now, so its absence from the picture shows that the capture came
  // before that.
  EXPECT_TRUE(panel.Enabled());
}

// A compositor that draws on demand hands its frame to the screenshot (no copy) and draws afresh
// when next asked; one that draws every frame keeps its frame and the screenshot gets a copy.
// Either way the screenshot is the frame, and so is the next frame drawn.
TEST_F(CompositorTest, AScreenshotTakesAnOnDemandFrameAndCopiesAnAlwaysOnOne) {
  AddSprite("Scene", Solid(RED), {-5, 0, 0});
  Compositor& compositor = world().Get<Compositor>();
  for (const bool alwaysOn : {false, true}) {
    SCOPED_TRACE(alwaysOn ? "always on" : "on demand");
    compositor.SetAlwaysOn(alwaysOn);
    StepFrames(1);
    compositor.Compose();
    const std::vector<Color32> drawn = compositor.Frame().GetPixels32();
    const Color32* frameMemory = compositor.Frame().Pixels().data();
    const auto shot = ScreenCapture::CaptureScreenshotAsTexture(world());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->Width(), 200);
    EXPECT_EQ(shot->Height(), 100);
    EXPECT_EQ(shot->GetPixels32(), drawn);
    EXPECT_EQ(shot->UploadedPixels().size(), drawn.size());
    EXPECT_EQ(shot->Pixels().data() == frameMemory, !alwaysOn) << "the frame taken over, or copied";
    EXPECT_EQ(compositor.Frame().Width(), alwaysOn ? 200 : 0);
    compositor.EnsureFrame();
    EXPECT_EQ(compositor.Frame().GetPixels32(), drawn) << "the next frame is drawn whole again";
  }
}

TEST_F(CompositorTest, ReadPixelsCopiesARectangleCutToBothSides) {
  AddSprite("Piece", Solid(RED), {0, 0, 0});  // pixels 95..104 x 45..54
  Texture target(8, 8, false);
  target.SetPixels32(std::vector<Color32>(64, GREY));
  // Screen (100, 50) and up lands at (2, 2); the rest of the 10 x 10 rectangle falls off the target.
  ASSERT_TRUE(ScreenCapture::ReadPixels(world(), target, {100, 50, 10, 10}, 2, 2));
  // Target pixel (x, y) holds screen pixel (98 + x, 48 + y), so (6, 6) is screen (104, 54), the
  // sprite's last corner.
  EXPECT_TRUE(Near(target.GetPixel(2, 2), RED));
  EXPECT_TRUE(Near(target.GetPixel(6, 6), RED));
  EXPECT_TRUE(Near(target.GetPixel(7, 7), BLACK));  // screen (105, 55): outside the sprite
  // Pixels left of and below the destination offset keep what they held.
  EXPECT_TRUE(Near(target.GetPixel(1, 1), GREY));
  // Reading changes the texels but leaves the upload to the caller.
  EXPECT_EQ(target.ApplyCount(), 0);
  // The rectangle starts at x = 300 on a screen 200 wide, so nothing is left to copy and the call
  // reports false.
  EXPECT_FALSE(ScreenCapture::ReadPixels(world(), target, {300, 0, 10, 10}, 0, 0));
}

TEST_F(CompositorTest, FrameWrittenAsPngDecodesToTheFrame) {
  AddSprite("Piece", Solid(BLUE), {0, 0, 0});
  const auto path = dataFolder().Path() / "snapshots" / "frame.png";
  std::filesystem::create_directories(path.parent_path());
  ASSERT_TRUE(host().WriteFramePng(path));
  const std::optional<std::string> bytes = ReadWholeFile(path);
  ASSERT_TRUE(bytes.has_value());
  const DecodedImage image = ImageCodec::Decode(
      std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()), Texture::MAX_SIDE);
  ASSERT_TRUE(image.Ok()) << image.error;
  EXPECT_EQ(image.width, 200);
  EXPECT_EQ(image.height, 100);
  // Rows are stored one after another, 200 pixels each, so this index is pixel (100, 50).
  EXPECT_TRUE(Near(image.pixels[50 * 200 + 100], BLUE));  // decoded rows run from the bottom, as on screen

  // A plain file where the folder should be.
  ASSERT_TRUE(WriteFileAtomically(dataFolder().Path() / "blocker", "x", dataFolder().Path() / "staging"));
  // The parent of this path is a file, so the frame cannot be written there; the call must return
  // false and leave a log entry.
  EXPECT_FALSE(world().Get<Compositor>().WriteFramePng(dataFolder().Path() / "blocker" / "frame.png"));
  EXPECT_TRUE(LogContains("Compositor.WriteFramePng"));
}

TEST_F(CompositorTest, LayersDrawOverSpritesInTheirOrderAndTextStaysInItsBox) {
  AddSprite("Piece", Solid(RED), {0, 0, 0});
  Compositor& compositor = world().Get<Compositor>();
  // The layers are added as 10, 0, 20, so drawing them in the order they were added would leave
  // green at x = 97. Blue covers x 95..99, green 90..109.
  compositor.AddLayer(10, [](FramePainter& p) { p.FillRect({95, 45, 5, 10}, {0, 0, 1, 1}); });
  compositor.AddLayer(0, [](FramePainter& p) { p.FillRect({90, 45, 20, 10}, {0, 1, 0, 1}); });
  compositor.AddLayer(20, [](FramePainter& p) {
    p.DrawText({10, 60, 120, 30}, "Quillow", 16, {1, 1, 1, 1}, FramePainter::HorizontalAlign::Left,
               FramePainter::VerticalAlign::Top);
  });
  const Texture& frame = Draw();
  EXPECT_TRUE(Near(frame.GetPixel(97, 50), BLUE));
  EXPECT_TRUE(Near(frame.GetPixel(102, 50), GREEN));

  // The layer checks above need no font and have already run by the time the test is skipped.
  if (!FontFace::Default()) GTEST_SKIP() << "no font installed";
  int inside = 0, outside = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) {
      const Color32 c = frame.GetPixel(x, y);
      // White text over black gives equal channels above zero, soft glyph edges included. The red,
      // green and blue areas have unequal channels and the background is zero, so neither counts
      // as text.
      const bool lit = c.r > 0 && c.r == c.g && c.g == c.b;
      const bool inBox = x >= 10 && x < 130 && y >= 60 && y < 90;
      if (lit) ++(inBox ? inside : outside);
    }
  // The exact number of lit pixels depends on the font, hence a mere lower bound.
  EXPECT_GT(inside, 60);
  EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace quillow::testing
