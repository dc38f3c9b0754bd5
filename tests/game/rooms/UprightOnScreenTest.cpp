// The buffer level and the fog's vault seen upright: the view turns a quarter round, and what
// lies flat on the floor as a figure (the player, a hologhoul, a shield) turns with it, so it
// stands upright on the screen; lying again, everything is exactly as built.
#include <gtest/gtest.h>

#include <functional>

#include "game/rooms/ChaseDemoScene.h"
#include "game/rooms/FogDemoScene.h"
#include "platform/core/GameObject.h"
#include "platform/device/ScreenInfo.h"
#include "platform/render/Camera.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

class UprightOnScreenTest : public testing::WorldFixture {};

TEST_F(UprightOnScreenTest, FiguresOnTheFloorStandUprightOnATurnedViewAndExactlyAsBuiltLying) {
  struct Case {
    const char* scene;
    std::function<void(World&)> build;
    const char* figure;  // an object with a flat picture that turns
    Vector3 farEnd;      // the room's far end, at the top of the upright screen
  };
  const Case cases[] = {
      {"chase", [](World& w) { ChaseDemoScene::Build(w, ChaseDemoOptions{}); }, "DarorarazPicture",
       ChaseDemoScene::EndPosition()},
      {"fog", [](World& w) { FogDemoScene::Build(w, FogDemoOptions{}); }, "Wanderer", {7, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    NewWorld();
    world().Screen().SetSize(2340, 1080, {});
    LoadScene(c.scene, c.build);
    StepFrames(1);
    GameObject* figure = world().Find(c.figure);
    ASSERT_NE(figure, nullptr);
    const Quaternion built = figure->GetTransform().LocalRotation();
    Camera& camera = *Camera::Main(world());
    const auto screenUpOf = [&](const Vector3& direction) {
      const Vector3 at = figure->GetTransform().Position();
      const Vector3 a = camera.WorldToScreenPoint(at);
      const Vector3 b = camera.WorldToScreenPoint(at + direction);
      return Vector2{b.x - a.x, b.y - a.y};
    };

    world().Screen().SetSize(1080, 2340, {});
    const Vector2 farUp = screenUpOf(c.farEnd - figure->GetTransform().Position());
    EXPECT_GT(farUp.y, std::abs(farUp.x)) << "the far end lies up the screen";
    const Vector2 pictureUp = screenUpOf(figure->GetTransform().Rotation() * Vector3(0, 1, 0));
    EXPECT_NEAR(pictureUp.x, 0, 0.5f);
    EXPECT_GT(pictureUp.y, 0) << "the figure's own up is the screen's up";

    world().Screen().SetSize(2340, 1080, {});
    EXPECT_EQ(figure->GetTransform().LocalRotation(), built);
  }
}

}  // namespace
}  // namespace quillow
