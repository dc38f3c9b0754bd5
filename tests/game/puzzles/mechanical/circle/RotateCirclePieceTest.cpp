// The stand-alone turning circle, clicked through the mouse, the main camera and the physics.
#include <gtest/gtest.h>

#include <memory>

#include "game/puzzles/mechanical/circle/RotateCirclePiece.h"
#include "platform/core/World.h"
#include "platform/framework/Framework.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/support/InputDriver.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

// Build wires the scene and keeps raw pointers into it, so it has to be called again after
// NewWorld. Clicks are given as world points and turned into pixels by ScreenOf.
class RotateCirclePieceTest : public testing::WorldFixture {
 protected:
  // A circle of radius 1 at (2, 0); the camera shows 10 units of height on a 1920 x 1080 screen.
  void Build(bool coverIt = false) {
    LoadScene("Rotate", [this, coverIt](World& w) {
      GameObject& cam = w.CreateObject("Main Camera");
      cam.GetTransform().SetPosition({0, 0, -10});
      camera = &cam.AddComponent<Camera>();
      camera->orthographic = true;
      camera->isMain = true;
      circle = &w.CreateObject("Circle");
      circle->GetTransform().SetPosition({2, 0, 0});
      // The knob carries the picture, the collider and the component, while the component turns
      // the parent circle, so Angle reads the parent.
      GameObject& knob = w.CreateObject("Knob", &circle->GetTransform());
      picture = Sprite::Create(std::make_shared<Texture>(4, 4));
      knob.AddComponent<SpriteRenderer>().SetSprite(picture);
      knob.AddComponent<SphereCollider>().radius = 1;
      highlight = &w.CreateObject("Highlight", &knob.GetTransform());
      // Starts hidden, so finding it active later shows that the click switched it on.
      highlight->SetActive(false);
      piece = &knob.AddComponent<RotateCirclePiece>();
      piece->circleTransform = circle;
      piece->SpriteHighlightObj = highlight;
      if (coverIt) {
        GameObject& glass = w.CreateObject("Glass");
        // The camera looks from z = -10. The box is 0.1 deep, so its front face is at z = -1.05,
        // just ahead of the sphere's nearest point at z = -1, and the ray meets the glass first.
        // Its 3 x 3 face covers the whole circle, which is 2 wide.
        glass.GetTransform().SetPosition({2, 0, -1});
        glass.AddComponent<BoxCollider>().size = {3, 3, 0.1f};
      }
    });
    StepFrames(1);
  }
  Vector2 ScreenOf(Vector3 world) const {
    const Vector3 p = camera->WorldToScreenPoint(world);
    return {p.x, p.y};
  }
  float Angle() const { return circle->GetTransform().EulerAngles().z; }

  testing::InputDriver input{*this};
  Camera* camera = nullptr;
  GameObject* circle = nullptr;
  GameObject* highlight = nullptr;
  RotateCirclePiece* piece = nullptr;
  std::shared_ptr<Sprite> picture;
};

TEST_F(RotateCirclePieceTest, AClickOnItTurnsTheCircleOneStepWithTheHighlightShown) {
  Build();
  // Build never sets this field, so the component must have taken it from its renderer.
  EXPECT_EQ(piece->spriteDefault, picture);
  // The point is off centre but inside the collider: about 0.58 from the middle, with a radius of
  // 1.
  input.PressMouse(ScreenOf({2.5f, 0.3f, 0}));
  EXPECT_TRUE(piece->isRotating);
  EXPECT_TRUE(highlight->ActiveSelf());
  input.ReleaseMouse();
  input.Click(ScreenOf({2, 0, 0}));  // ignored while it turns
  StepSeconds(0.2);
  // The loose bounds show a turn in progress rather than a jump to the end.
  EXPECT_GT(Angle(), 10.0f);
  EXPECT_LT(Angle(), 50.0f);
  StepSeconds(0.35);
  // After 0.55 seconds in all the step is complete. Had the second click counted as well, the
  // circle would be heading past 60.
  EXPECT_NEAR(Angle(), 60.0f, 1e-3);
  EXPECT_FALSE(piece->isRotating);
  EXPECT_FALSE(highlight->ActiveSelf());

  input.Click(ScreenOf({2, 0, 0}));
  StepSeconds(0.6);
  EXPECT_NEAR(Angle(), 120.0f, 1e-3);
}

// The ray goes through the mouse: with the framework in keyboard-or-controller mode its cursor
// follows the pad and stands elsewhere, and a mouse click on the circle still turns it.
TEST_F(RotateCirclePieceTest, TheRayGoesThroughTheMouseWhereverTheFrameworksCursorIs) {
  Build();
  Framework& framework = world().Get<Framework>();
  framework.Settings().inputMethod = InputMethod::KeyboardOrController;
  framework.Cursor().SetGamepadCursorPosition(ScreenOf({-3, 0, 0}));
  StepFrames(1);
  // Checks the setup first: the points are 5 units apart, at 108 pixels per unit (1080 / 10) that
  // is 540 pixels, so the two positions cannot be confused.
  ASSERT_GT(glm::length(framework.Cursor().CursorPosition() - ScreenOf({2, 0, 0})), 100.0f);
  input.Click(ScreenOf({2, 0, 0}));
  StepSeconds(0.6);
  EXPECT_NEAR(Angle(), 60.0f, 1e-3);
}

TEST_F(RotateCirclePieceTest, ClicksThatDoNotReachItsColliderFirstTurnNothing) {
  struct Case {
    const char* label;
    bool covered;
    Vector3 at;
  };
  // The first point is 4 units from the circle's centre and hits nothing; the second is the centre
  // itself, with the glass in front.
  const Case cases[] = {{"beside it", false, {-2, 0, 0}}, {"behind another collider", true, {2, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    NewWorld();
    Build(c.covered);
    input.Click(ScreenOf(c.at));
    StepSeconds(0.6);
    // An angle a hair below zero may read as almost 360, so the difference is compared instead of
    // the raw value.
    EXPECT_NEAR(DeltaAngle(Angle(), 0), 0, 1e-3);
    EXPECT_FALSE(piece->isRotating);
  }
}

}  // namespace
}  // namespace quillow
