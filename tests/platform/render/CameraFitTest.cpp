// CameraFit shows a room's play area whole inside the safe area of any screen, leaves a 16:9 room
// exactly as it was built, and fits again the moment the screen changes.
#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/CameraFit.h"
#include "platform/render/CoverView.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

class CameraFitTest : public testing::WorldFixture {
 protected:
  // A top-down room like the game's: the camera above the table looking down.
  CameraFit& Room(const Rect& area, Vector3 at = {0, 10, 0}) {
    CameraFit* fit = nullptr;
    LoadScene("Room", [&](World& w) {
      GameObject& eye = w.CreateObject("Main Camera");
      eye.GetTransform().SetPosition(at);
      eye.GetTransform().SetEulerAngles({90, 0, 0});
      Camera& camera = eye.AddComponent<Camera>();
      camera.isMain = true;
      fit = &CameraFit::On(camera, area);
    });
    return *fit;
  }
  static bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.XMax() <= outer.XMax() + 0.5f &&
           inner.YMax() <= outer.YMax() + 0.5f;
  }
};

TEST_F(CameraFitTest, ARoomBuiltFor16By9IsLeftExactlyAsItWasOnA16By9Screen) {
  for (const auto& [w, h] : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
    world().Screen().SetSize(w, h, {});
    CameraFit& fit = Room({-7.2f, -5, 13.6f, 10}, {0.25f, 10, -0.4f});
    Camera& camera = *fit.GetGameObject().GetComponent<Camera>();
    EXPECT_EQ(camera.orthographicSize, 5.0f) << w;
    EXPECT_EQ(camera.GetTransform().Position(), Vector3(0.25f, 10, -0.4f)) << w;
  }
}

TEST_F(CameraFitTest, ThePlayAreaLiesWholeInsideTheSafeAreaOfEveryShape) {
  struct Case {
    int width, height;
    Rect safe;
  };
  const Case cases[] = {{2340, 1080, {60, 0, 2160, 1080}},
                        {1080, 2340, {0, 120, 1080, 2160}},
                        {2048, 1536, {}},
                        {1536, 2048, {}},
                        {1280, 800, {}},
                        {3840, 2160, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    world().Screen().SetSize(c.width, c.height, c.safe);
    CameraFit& fit = Room({-6.4f, -5, 13.6f, 10});
    const Rect on = fit.AreaOnScreen();
    EXPECT_TRUE(Inside(on, world().Screen().SafeArea()));
    // As large as it goes: one side fills its side of the safe area.
    const Rect safe = world().Screen().SafeArea();
    EXPECT_TRUE(std::abs(on.width - safe.width) < 1 || std::abs(on.height - safe.height) < 1);
    // And the camera agrees: the area's corners are where the camera shows them.
    Camera& camera = *fit.GetGameObject().GetComponent<Camera>();
    const Vector3 corner = camera.WorldToScreenPoint({-6.4f, 0, -5});
    EXPECT_NEAR(corner.x, on.x, 0.5f);
    EXPECT_NEAR(corner.y, on.y, 0.5f);
  }
}

TEST_F(CameraFitTest, AScreenTurnedUprightIsFittedAgainAtOnce) {
  world().Screen().SetSize(2340, 1080, {});
  CameraFit& fit = Room({-6.4f, -5, 13.6f, 10});
  bool portrait = false;
  auto arranged = fit.Arranged.Subscribe([&](bool upright) { portrait = upright; });
  const float lying = fit.PixelsPerUnit();
  world().Screen().SetSize(1080, 2340, {0, 120, 1080, 2160});
  EXPECT_TRUE(portrait);
  EXPECT_TRUE(Inside(fit.AreaOnScreen(), world().Screen().SafeArea()));
  EXPECT_LT(fit.PixelsPerUnit(), lying);
  EXPECT_NEAR(fit.PixelsPerUnit(), 1080 / 13.6f, 0.01f);
}

// A room whose designed controls stand 0.6 apart in a 16 x 10 area: where that spacing comes out
// under a finger's width (9 mm on a phone or tablet) the compact area is fitted instead; a
// television has no touch rule, an upright screen takes the upright area.
TEST_F(CameraFitTest, ALyingTouchScreenTooSmallForTheDesignedControlsGetsTheCompactLayout) {
  struct Case {
    int width, height;
    float dpi;
    CameraFit::Layout layout;
  };
  const Case cases[] = {
      {1920, 1080, 160, CameraFit::Layout::Lying},    // no touch rule on a television's shape
      {2340, 1080, 400, CameraFit::Layout::Compact},  // 65 px, a finger is 142
      {1280, 800, 216, CameraFit::Layout::Compact},   // 48 px of 77
      {2048, 1536, 264, CameraFit::Layout::Compact},  // 77 px of 94
      {2048, 1536, 160, CameraFit::Layout::Lying},    // 77 px: a finger is 57 at this density
      {1080, 2340, 400, CameraFit::Layout::Upright},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    WorldConfig config = DefaultConfig();
    config.device.screenWidth = c.width;
    config.device.screenHeight = c.height;
    config.device.dpi = c.dpi;
    NewWorld(config);
    const Rect designed{-8, -5, 16, 10}, compact{-10, -3, 20, 6}, upright{-4, -8, 8, 16};
    CameraFit& fit = Room(designed);
    fit.controlSpacingUnits = 0.6f;
    fit.compactPlayArea = compact;
    fit.portraitPlayArea = upright;
    int arranged = 0;
    auto counted = fit.Arranged.Subscribe([&](bool) { ++arranged; });
    fit.Fit();
    EXPECT_EQ(arranged, 1);
    const CameraFit::Layout expected = c.layout;
    EXPECT_EQ(fit.CurrentLayout(), expected);
    const Rect area = expected == CameraFit::Layout::Compact   ? compact
                      : expected == CameraFit::Layout::Upright ? upright
                                                               : designed;
    EXPECT_EQ(fit.FittedArea(), area);
    EXPECT_TRUE(Inside(fit.AreaOnScreen(), world().Screen().SafeArea()));
  }
  // Without a compact area (or a spacing) every lying screen keeps the designed one.
  WorldConfig config = DefaultConfig();
  config.device.screenWidth = 2340;
  config.device.screenHeight = 1080;
  config.device.dpi = 400;
  NewWorld(config);
  CameraFit& plain = Room({-8, -5, 16, 10});
  plain.controlSpacingUnits = 0.6f;
  plain.Fit();
  EXPECT_EQ(plain.CurrentLayout(), CameraFit::Layout::Lying);
}

// A long room seen from above turns its view a quarter round upright, so its length runs up the
// screen, and stands exactly as built again once the screen lies down.
TEST_F(CameraFitTest, AnUprightScreenTurnsTheViewOfALongRoomAndLyingDownTurnsItBack) {
  world().Screen().SetSize(2340, 1080, {});
  CameraFit& fit = Room(CameraFit::Around(8, 4), {0, 10, 0});
  fit.portraitPlayArea = CameraFit::Around(4, 8);
  fit.portraitRollDegrees = -90;
  fit.Fit();
  Transform& eye = fit.GetTransform();
  const Quaternion built = eye.Rotation();
  Camera& camera = *fit.GetGameObject().GetComponent<Camera>();
  EXPECT_EQ(fit.ViewTurn(), Quaternion(1, 0, 0, 0));

  world().Screen().SetSize(1080, 2340, {0, 120, 1080, 2160});
  EXPECT_EQ(fit.CurrentLayout(), CameraFit::Layout::Upright);
  // The room's far end (+x) is at the top of the screen, its near end at the bottom, and the
  // whole length fits the safe area's height: 16 units in 2160 px.
  const Vector3 farEnd = camera.WorldToScreenPoint({8, 0, 0});
  const Vector3 nearEnd = camera.WorldToScreenPoint({-8, 0, 0});
  EXPECT_NEAR(farEnd.x, nearEnd.x, 0.5f);
  EXPECT_GT(farEnd.y, nearEnd.y);
  EXPECT_NEAR(fit.PixelsPerUnit(), 2160 / 16.0f, 0.01f);
  EXPECT_TRUE(Inside(fit.AreaOnScreen(), world().Screen().SafeArea()));
  // What lies flat and takes the view's turn shows upright: its own up is the screen's up.
  const Quaternion flatPicture = fit.ViewTurn() * built;
  const Vector3 pictureUp = flatPicture * Vector3(0, 1, 0);
  const Vector3 a = camera.WorldToScreenPoint({0, 0, 0});
  const Vector3 b = camera.WorldToScreenPoint(pictureUp);
  EXPECT_NEAR(b.x, a.x, 0.5f);
  EXPECT_GT(b.y, a.y);

  world().Screen().SetSize(2340, 1080, {});
  EXPECT_EQ(eye.Rotation(), built);
  EXPECT_EQ(fit.ViewTurn(), Quaternion(1, 0, 0, 0));
}

TEST_F(CameraFitTest, ABackdropCoversTheViewOnAnUprightScreenAndKeepsItsSizeWhereItAlreadyDoes) {
  world().Screen().SetSize(1920, 1080, {});
  GameObject* backdrop = nullptr;
  LoadScene("Room", [&](World& w) {
    GameObject& eye = w.CreateObject("Main Camera");
    eye.GetTransform().SetPosition({0, 0, -10});
    Camera& camera = eye.AddComponent<Camera>();
    CameraFit::On(camera, CameraFit::Around(8, 4.5f));
    backdrop = &w.CreateObject("Backdrop");
    backdrop->AddComponent<CoverView>().halfSize = {10, 5.625f};
  });
  EXPECT_EQ(backdrop->GetTransform().LocalScale(), Vector3(1, 1, 1));
  world().Screen().SetSize(1080, 2340, {});
  // The view is 16 wide and 16 x 2340 / 1080 high: the picture must reach 17.33 up and down.
  EXPECT_NEAR(backdrop->GetTransform().LocalScale().x, (8 * 2340.0f / 1080) / 5.625f, 1e-3f);
}

}  // namespace
}  // namespace quillow
