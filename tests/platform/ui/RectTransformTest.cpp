/*
 * Checks the screen rectangles that come out of anchors, pivot, offset, size and parent scale, and
 * the factor a scaler gives its canvas. Each test hangs objects under a canvas that the fixture
 * builds on first use, sets their properties and reads the results straight back, without stepping
 * a frame. Positions count from the screen's lower left corner, and a rectangle is given as that
 * corner plus a size.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/ui/CanvasScaler.h"
#include "tests/platform/ui/UiScene.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
  EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

class RectTransformTest : public testing::WorldFixture {
 protected:
  // A 1920 x 1080 screen (the fixture's default) with one canvas.
  GameObject& Canvas() {
    // Only the first call loads the scene. Later calls must return the same canvas, since another
    // load would build a second one partway through a test.
    if (!canvas_) LoadScene("Ui", [this](World& w) { canvas_ = &testing::MakeCanvas(w, "Canvas"); });
    return *canvas_;
  }
  GameObject* canvas_ = nullptr;
};

TEST_F(RectTransformTest, ScreenRectangleFollowsAnchorsPivotAndOffsets) {
  struct Case {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;
  };
  // A side is the anchor span times the parent's side, plus sizeDelta. The pivot lies at the
  // anchor point plus anchoredPosition, and the corner is pivot times size before it. For the bar
  // along the top, the height is 0 + 40 and the pivot is at 1080 - 10 = 1070, so the bottom edge
  // is at 1030.
  const std::vector<Case> cases = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {910, 515, 100, 50}},
      {"from the lower left", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, {10, 20, 30, 40}},
      {"stretched with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {10, 10, 1900, 1060}},
      {"hung from the top right", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {100, 100}, {1815, 975, 100, 100}},
      {"a bar along the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 40}, {0, 1030, 1920, 40}},
      {"pivot off centre", {0.5f, 0}, {0.5f, 0}, {0.25f, 0}, {0, 0}, {200, 10}, {910, 0, 200, 10}},
  };
  for (const auto& c : cases) {
    GameObject& o = world().CreateObject(c.what, &Canvas().GetTransform());
    auto& rt = o.AddComponent<RectTransform>();
    rt.SetAnchors(c.anchorMin, c.anchorMax);
    rt.SetPivot(c.pivot);
    rt.SetAnchoredPosition(c.anchoredPosition);
    rt.SetSizeDelta(c.sizeDelta);
    ExpectRect(rt.ScreenRect(), c.expected, c.what);
  }
}

TEST_F(RectTransformTest, ChildrenAreLaidOutInTheirParentsRectangleAndScale) {
  GameObject& panel = testing::MakeImage(world(), "Panel", Canvas(), {100, 100, 400, 200});
  GameObject& corner = world().CreateObject("Corner", &panel.GetTransform());
  auto& rt = corner.AddComponent<RectTransform>();
  rt.SetAnchors({1, 0}, {1, 0});
  rt.SetPivot({1, 0});
  rt.SetSizeDelta({50, 50});
  ExpectRect(rt.ScreenRect(), {450, 100, 50, 50}, "in the parent's lower right corner");

  panel.GetTransform().SetLocalScale({2, 2, 1});  // about the panel's pivot, its lower left corner
  ExpectRect(panel.GetComponent<RectTransform>()->ScreenRect(), {100, 100, 800, 400}, "scaled panel");
  // Unscaled, the child starts 400 - 50 = 350 into the panel. Doubling gives 700, so x is 100 +
  // 700 = 800.
  ExpectRect(rt.ScreenRect(), {800, 100, 100, 100}, "child of a scaled panel");

  // Size is in the object's own units: the panel is still scaled by 2, yet 20 x 30 reads back
  // unchanged.
  rt.SetSize({20, 30});
  EXPECT_EQ(rt.Size(), Vector2(20, 30));
}

TEST_F(RectTransformTest, CanvasScalerFitsTheReferenceResolution) {
  struct Case {
    const char* what;
    CanvasScaleMode mode;
    float match;
    float expected;
  };
  // 1920 x 1080 against 800 x 600: 2.4 by width, 1.8 by height.
  const std::vector<Case> cases = {
      {"by width", CanvasScaleMode::ScaleWithScreenSize, 0, 2.4f},
      {"by height", CanvasScaleMode::ScaleWithScreenSize, 1, 1.8f},
      {"half way, in log space", CanvasScaleMode::ScaleWithScreenSize, 0.5f, std::sqrt(2.4f * 1.8f)},
      {"constant pixel size", CanvasScaleMode::ConstantPixelSize, 1, 1.5f},
  };
  auto& scaler = Canvas().AddComponent<CanvasScaler>();
  scaler.SetReferenceResolution({800, 600});
  scaler.SetScaleFactor(1.5f);
  // The box keeps its default anchors and pivot, which the expected rectangles take to be centred.
  // At 2.4 it is 240 x 120 with its corner at (840, 480).
  GameObject& box = world().CreateObject("Box", &Canvas().GetTransform());
  auto& rt = box.AddComponent<RectTransform>();
  rt.SetSizeDelta({100, 50});
  for (const auto& c : cases) {
    scaler.SetUiScaleMode(c.mode);
    scaler.SetMatchWidthOrHeight(c.match);
    // The namespace is needed because the fixture's Canvas() method hides the type's name.
    EXPECT_NEAR(Canvas().GetComponent<quillow::Canvas>()->ScaleFactor(), c.expected, 1e-4f) << c.what;
    // Canvas units grow by the factor on the screen, around the screen's centre.
    const float s = c.expected;
    ExpectRect(rt.ScreenRect(), {960 - 50 * s, 540 - 25 * s, 100 * s, 50 * s}, c.what);
  }
  // The last case left the factor at 1.5, so reading 1 shows that disabling the scaler resets it.
  scaler.SetEnabled(false);
  EXPECT_FLOAT_EQ(Canvas().GetComponent<quillow::Canvas>()->ScaleFactor(), 1.0f);
}

}  // namespace
}  // namespace quillow
