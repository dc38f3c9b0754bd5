// The demo room played the way a player plays it: clicks on its buttons, frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/puzzles/mechanical/circle/CirclePuzzleButton.h"
#include "game/puzzles/mechanical/circle/CirclePuzzleController.h"
#include "game/puzzles/mechanical/circle/CirclePuzzleMovingPiece.h"
#include "game/puzzles/mechanical/circle/CirclePuzzleTargetPos.h"
#include "game/puzzles/mechanical/circle/CirclePuzzleWheel.h"
#include "game/rooms/CirclePuzzleDemoScene.h"
#include "platform/core/GameObject.h"
#include "platform/framework/Sound.h"
#include "platform/input/InputManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Compositor.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

// Plays the demo room through simulated mouse clicks and reads back its state, log and composed
// pixels. Load registers and builds the scene, and the build fills the shared handles that the
// tests use to reach the controller, wheels, targets and number buttons. Click turns a button's
// name into a screen point and feeds the input manager over two frames. Tests that play the puzzle
// must first step through the introduction, while those that look at layout or pictures load the
// room with activateOnStart off and compose a frame before sampling it.
class CircleDemoSceneTest : public testing::WorldFixture {
 protected:
  void Load(CirclePuzzleDemoScene::Options options = {}) {
    // The callback runs at every load of this scene, not just the first, so handles always belong
    // to the latest build. It captures options by value because it outlives this call.
    world().RegisterScene(CirclePuzzleDemoScene::SCENE_NAME,
                          [this, options](World& w) { handles = CirclePuzzleDemoScene::Build(w, options); });
    ASSERT_TRUE(world().LoadSceneNow(CirclePuzzleDemoScene::SCENE_NAME));
    StepFrames(1);
  }
  // A left click on the button's place on the screen: down in one frame, up in the next.
  bool Click(const std::string& button) {
    const auto point = CirclePuzzleDemoScene::ButtonScreenPoint(world(), button);
    // No point means the button can't be clicked now, for example because it is hidden; nothing is
    // then sent to the input.
    if (!point) return false;
    InputManager& pointer = world().Get<InputManager>();
    pointer.SetMousePosition(*point);
    pointer.SetMouseButton(0, true);
    // The frame between down and up lets the room see the press before the release; without it
    // both changes would fall into one frame. Each click therefore costs two frames.
    StepFrames(1);
    pointer.SetMouseButton(0, false);
    StepFrames(1);
    return true;
  }
  std::size_t PiecesInPlay() {
    std::size_t n = 0;
    // Pieces already marked destroyed may still be found, so they are not counted.
    for (auto* p : world().FindObjectsOfType<CirclePuzzleMovingPiece>()) n += p->GetGameObject().IsDestroyed() ? 0 : 1;
    return n;
  }

  CirclePuzzleDemoScene::Handles handles;
};

TEST_F(CircleDemoSceneTest, TheKnownSolutionSolvesTheRoomThroughClicks) {
  Load();
  StepSeconds(CirclePuzzleDemoScene::INTRODUCTION_SECONDS);
  ASSERT_FALSE(handles.controller->isFirstTime);
  for (const std::string& button : CirclePuzzleDemoScene::Solution()) {
    ASSERT_TRUE(Click(button)) << button;
    // Gives each press its time to play out before the next one; the solution is a timed sequence,
    // not just an order of buttons.
    StepSeconds(CirclePuzzleDemoScene::PRESS_INTERVAL_SECONDS);
  }
  for (const auto& target : handles.targets) EXPECT_TRUE(target->solved) << target->GetGameObject().Name();
  EXPECT_EQ(LogCount("Circle puzzle: every target is solved"), 1u);
  EXPECT_EQ(LogCount("PuzzleCompletelySolved"), 1u);
  EXPECT_TRUE(handles.completionSound->IsPlaying());
  EXPECT_EQ(LogCount("Circle puzzle: a piece changes wheels"), 1u);
  EXPECT_FALSE(LogContains("wheel: "));
  EXPECT_EQ(PiecesInPlay(), 0u);
}

TEST_F(CircleDemoSceneTest, TheButtonsWaitForTheIntroduction) {
  Load();
  StepSeconds(2.0);
  // Click answers true because the button has a place on the screen, which doesn't mean that the
  // press was accepted; the piece count below tells that.
  ASSERT_TRUE(Click("Number 1"));
  StepFrames(3);
  EXPECT_EQ(PiecesInPlay(), 0u);
  // Together with the first 2 s this reaches the full introduction, and the frames spent on the
  // early click put it slightly past the end.
  StepSeconds(CirclePuzzleDemoScene::INTRODUCTION_SECONDS - 2.0);
  ASSERT_TRUE(Click("Number 1"));
  StepFrames(3);
  EXPECT_EQ(PiecesInPlay(), 1u);
  // The top wheel turned forth and back for the player and stands where it began.
  EXPECT_NEAR(DeltaAngle(handles.wheels[0]->GetTransform().EulerAngles().z, 0), 0, 1e-3);
}

TEST_F(CircleDemoSceneTest, AnEmptyJunctionsArrowsOnlyTellThePlayerItIsEmpty) {
  Load();
  StepSeconds(CirclePuzzleDemoScene::INTRODUCTION_SECONDS);
  ASSERT_TRUE(Click("JunctionLeft Locked Press"));
  EXPECT_TRUE(LogContains("Circle puzzle: JunctionLeft holds no piece"));
  EXPECT_FALSE(CirclePuzzleDemoScene::ButtonScreenPoint(world(), "JunctionLeft To Wheel1 A")) << "hidden while empty";
}

TEST_F(CircleDemoSceneTest, EveryNumberButtonIsClickedWhereItsPictureIsDrawn) {
  CirclePuzzleDemoScene::Options closed;
  closed.activateOnStart = false;
  Load(closed);
  // Makes the frame fully transparent, so it can't tint the pixels sampled below. This has to come
  // before Compose, which draws the state as it is then.
  handles.controller->frameRenderer->SetColor({1, 1, 1, 0});
  Compositor& compositor = world().Get<Compositor>();
  compositor.Compose();
  const Color32 background = Color32::FromColor(handles.camera->backgroundColor);
  for (int n = 1; n <= 6; ++n) {
    const std::string name = "Number " + std::to_string(n);
    SCOPED_TRACE(name);
    const auto point = CirclePuzzleDemoScene::ButtonScreenPoint(world(), name);
    ASSERT_TRUE(point);
    // Just off the label in the middle: the disc in the wheel's colour.
    const Color32 pixel = compositor.Frame().GetPixel(static_cast<int>(point->x) + 18, static_cast<int>(point->y));
    EXPECT_FALSE(pixel.r == background.r && pixel.g == background.g && pixel.b == background.b);
    const Color wheel = handles.numberButtons[static_cast<std::size_t>(n - 1)]->wheelHighlightColor;
    // A tolerance of 0.05 is about 13 of the 255 steps of a channel, room for rounding and
    // blending but not for another colour.
    EXPECT_NEAR(pixel.r / 255.0f, wheel.r, 0.05f);
    EXPECT_NEAR(pixel.g / 255.0f, wheel.g, 0.05f);
    EXPECT_NEAR(pixel.b / 255.0f, wheel.b, 0.05f);
  }
  const auto file = dataFolder().Path() / "circle.png";
  EXPECT_TRUE(compositor.WriteFramePng(file));
  // A size floor, so a file that was created but holds next to no picture fails too.
  EXPECT_GT(std::filesystem::file_size(file), 10000u);
}

// On a phone the designed buttons round the rings would be too small for a finger: each wheel's
// four gather into a pad, 9 mm a side and drawn as large, beside the rings lying and under them
// upright, moved at once when the phone turns.
TEST_F(CircleDemoSceneTest, OnAPhoneTheButtonsGatherIntoPadsAFingerCanTapAndFollowATurn) {
  WorldConfig config = DefaultConfig();
  config.device.screenWidth = 2340;
  config.device.screenHeight = 1080;
  config.device.dpi = 400;
  // Leaves 60 pixels free on the left and 2340 - 60 - 2160 = 120 on the right, so the two margins
  // differ.
  config.device.safeArea = {60, 0, 2160, 1080};
  NewWorld(config);
  CirclePuzzleDemoScene::Options closed;
  closed.activateOnStart = false;
  Load(closed);
  handles.controller->frameRenderer->SetColor({1, 1, 1, 0});
  const float finger = world().Screen().TouchTargetPixels();
  // At 400 dpi, 9 mm is 9 / 25.4 * 400 = about 141.7 pixels; a lower value would mean the dpi was
  // not taken into account.
  ASSERT_GT(finger, 140.0f);
  const auto rectOf = [&](const std::string& name) {
    GameObject* o = world().Find(name);
    // A missing button gives an empty rectangle, which then fails the size check under its own
    // name.
    return o ? o->GetComponent<RectTransform>()->ScreenRect() : Rect{};
  };
  std::vector<std::string> buttons;
  for (int n = 1; n <= 6; ++n) buttons.push_back("Number " + std::to_string(n));
  for (int k = 1; k <= 3; ++k)
    for (const char* side : {" Anticlockwise", " Clockwise"}) buttons.push_back("Wheel" + std::to_string(k) + side);
  // The box round all three wheels in screen pixels, measured anew for each orientation. The
  // limits start far outside the screen so that the first wheel replaces them.
  const auto ringsOnScreen = [&] {
    float low = 1e9f, high = -1e9f, left = 1e9f, right = -1e9f;
    for (const auto& wheel : handles.wheels) {
      const Vector3 hub = wheel->GetTransform().Position();
      const Vector3 a = handles.camera->WorldToScreenPoint(hub - Vector3(CirclePuzzleDemoScene::WHEEL_RADIUS));
      const Vector3 b = handles.camera->WorldToScreenPoint(hub + Vector3(CirclePuzzleDemoScene::WHEEL_RADIUS));
      low = std::min(low, a.y), high = std::max(high, b.y), left = std::min(left, a.x), right = std::max(right, b.x);
    }
    return Rect{left, low, right - left, high - low};
  };
  for (const bool upright : {false, true}) {
    SCOPED_TRACE(upright ? "upright" : "lying");
    // The screen turns while the room is loaded, and no frame is stepped afterwards, so the layout
    // has to follow without one.
    if (upright) world().Screen().SetSize(1080, 2340, {0, 120, 1080, 2160});
    const Rect rings = ringsOnScreen();
    Compositor& compositor = world().Get<Compositor>();
    compositor.Compose();
    for (const std::string& name : buttons) {
      SCOPED_TRACE(name);
      const Rect r = rectOf(name);
      EXPECT_GE(std::min(r.width, r.height), finger - 1);
      // Clear of the rings: beside them lying, under them upright.
      if (upright) EXPECT_LE(r.YMax(), rings.y + 1);
      else EXPECT_TRUE(r.XMax() <= rings.x + 1 || r.x >= rings.XMax() - 1) << r.x << " " << rings.x;
      for (const std::string& other : buttons) {
        const Rect o = rectOf(other);
        if (other == name) continue;
        // Two pads overlap only if they do so on both axes. The pixel taken off lets neighbours
        // touch: with one ending at 142 and the next starting at 141.5, 141.5 < 141 is false, so
        // they count as apart.
        EXPECT_FALSE(r.x < o.XMax() - 1 && o.x < r.XMax() - 1 && r.y < o.YMax() - 1 && o.y < r.YMax() - 1) << other;
      }
    }
    // The number discs are drawn at the pad's size: a third of the way to the edge is still the
    // wheel's colour.
    for (int n = 1; n <= 6; ++n) {
      const Rect r = rectOf("Number " + std::to_string(n));
      const Color32 pixel =
          compositor.Frame().GetPixel(static_cast<int>(r.Center().x + r.width / 3), static_cast<int>(r.Center().y));
      const Color wheel = handles.numberButtons[static_cast<std::size_t>(n - 1)]->wheelHighlightColor;
      EXPECT_NEAR(pixel.r / 255.0f, wheel.r, 0.05f) << n;
      EXPECT_NEAR(pixel.b / 255.0f, wheel.b, 0.05f) << n;
    }
  }
}

// The pictures are painted once per process, yet every build draws with textures of its own: a
// texture changed in one room shows neither in a room built later nor in one in another world.
TEST_F(CircleDemoSceneTest, EveryBuildDrawsWithTexturesOfItsOwn) {
  auto textureOf = [](World& w, const char* object) -> std::shared_ptr<Texture> {
    GameObject* o = w.Find(object);
    // Null for a missing object or renderer, so the caller's assertion reports it instead of a
    // crash.
    if (!o || !o->GetComponent<SpriteRenderer>()) return nullptr;
    return o->GetComponent<SpriteRenderer>()->GetSprite()->GetTexture();
  };
  Load();
  for (const char* object : {"Wheel1 Ring", "JunctionLeft Locked"}) {
    SCOPED_TRACE(object);
    const std::shared_ptr<Texture> first = textureOf(world(), object);
    ASSERT_TRUE(first);
    // Taken before the scribble below; both later builds are compared with these pixels.
    const std::vector<Color32> painted = first->GetPixels32();
    // A wholly clear picture would make the comparisons below say little.
    ASSERT_TRUE(std::any_of(painted.begin(), painted.end(), [](Color32 c) { return c.a > 0; }));
    std::vector<Color32> scribble(painted.size(), Color32{255, 0, 255, 255});
    ASSERT_TRUE(first->SetPixels32(scribble));
    first->Apply();

    // A second world living beside the first, whose texture is scribbled over by now; paint shared
    // between worlds would show up here.
    HeadlessHost other(DefaultConfig());
    CirclePuzzleDemoScene::Register(other.GetWorld());
    ASSERT_TRUE(other.GetWorld().LoadSceneNow(CirclePuzzleDemoScene::SCENE_NAME));
    const std::shared_ptr<Texture> elsewhere = textureOf(other.GetWorld(), object);
    ASSERT_TRUE(elsewhere);
    EXPECT_NE(elsewhere, first);
    EXPECT_TRUE(std::ranges::equal(elsewhere->UploadedPixels(), painted));

    // Builds the room again in the same world, so objects must be looked up afresh. The next
    // object in the loop is taken from this rebuilt room.
    ASSERT_TRUE(world().LoadSceneNow(CirclePuzzleDemoScene::SCENE_NAME));
    const std::shared_ptr<Texture> rebuilt = textureOf(world(), object);
    ASSERT_TRUE(rebuilt);
    // The pointer held in first keeps the old texture alive, so a new one can't reuse its address
    // and look the same by chance.
    EXPECT_NE(rebuilt, first);
    EXPECT_TRUE(std::ranges::equal(rebuilt->UploadedPixels(), painted));
  }
}

}  // namespace
}  // namespace quillow
