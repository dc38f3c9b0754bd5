// The reporter panel's two small companions, run by the engine's frames.
#include <gtest/gtest.h>

#include "game/bugreport/DropdownFix.h"
#include "game/bugreport/rotate.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

// Runs two small behaviours in a scene of their own and checks what they have done after a given
// number of frames or seconds. One removes components from its own object over two frames; the
// other turns its object with game time. Both are put in place while the scene loads, so the
// frames stepped afterwards are the first they live through.
class PanelCompanionsTest : public testing::WorldFixture {};

TEST_F(PanelCompanionsTest, DropdownFixTakesTheRaycasterAtOnceAndTheCanvasOneFrameLater) {
  GameObject* list = nullptr;
  LoadScene("Panel", [&](World& w) {
    list = &w.CreateObject("Dropdown List");
    list->AddComponent<Canvas>();
    list->AddComponent<GraphicRaycaster>();
    list->AddComponent<DropdownFix>();
  });
  StepFrames(1);  // first active: the raycaster goes at the end of this frame
  EXPECT_EQ(list->GetComponent<GraphicRaycaster>(), nullptr);
  EXPECT_NE(list->GetComponent<Canvas>(), nullptr);
  StepFrames(1);
  EXPECT_EQ(list->GetComponent<Canvas>(), nullptr);
}

TEST_F(PanelCompanionsTest, RotateTurnsAboutTheForwardAxisByVelTimesGameTime) {
  rotate* spinner = nullptr;
  LoadScene("Panel", [&](World& w) {
    auto& o = w.CreateObject("Spinner");
    // Turning the object first sets its own forward axis apart from world z. A turn about the
    // world axis would swing Forward() round and fail the check below.
    o.GetTransform().SetEulerAngles({0, 90, 0});  // forward is now world x
    spinner = &o.AddComponent<rotate>();
    spinner->vel = 90;
  });
  const Vector3 forward = spinner->GetTransform().Forward();
  StepSeconds(1);
  EXPECT_NEAR(glm::length(spinner->GetTransform().Forward() - forward), 0, 1e-4) << "the axis itself stays";
  const Vector3 up = spinner->GetTransform().Up();
  // Up starts as world y, and after 90 degrees about world x it lies along z, so the dot product
  // is near 0. The tolerance of 0.05 allows a little under 3 degrees either way.
  EXPECT_NEAR(std::abs(glm::dot(up, Vector3(0, 1, 0))), 0, 0.05) << "a quarter turn in one second";
  world().Clock().SetTimeScale(0);
  StepSeconds(1);
  EXPECT_NEAR(glm::length(spinner->GetTransform().Up() - up), 0, 1e-5) << "game time stands still";
}

}  // namespace
}  // namespace quillow
