// Click navigation through real clicks and frames: which clicks move her (in gameplay, free to
// move, within 3.2 over x and z, onto an enabled section), the drop at her feet, free movement,
// checkpoints and the jump back to the last one.
#include "tests/game/puzzles/buffer/navigation/NavigationRig.h"

#include <memory>

#include "game/input/ControllerInputModule.h"
#include "game/input/StandardController.h"
#include "platform/framework/actions/ActionWait.h"
#include "platform/input/GamepadLayout.h"

namespace quillow {
namespace {

class BufferNavigationTest : public testing::NavigationRig {
 protected:
  // An enabled floor west of x = 0.5, a locked section east of it, nothing beyond |z| = 4.
  void BuildFloor(const Vector3& start = {0, 0, 0}) {
    // The rectangles give x, z, width and depth: the floor runs from x = -4 to -4 + 4.5 = 0.5, and
    // the locked section from there to 4.
    Build(start, [](World& w) {
      AddSection(w, "Floor", {-4, -4, 4.5f, 8}, true);
      AddSection(w, "Locked", {0.5f, -4, 3.5f, 8}, false);
    });
  }
  // Null means that no shield has been laid down.
  GameObject* DroppedShield() { return world().Find("HoloShield"); }
};

TEST_F(BufferNavigationTest, AClickMovesHerOnlyOntoAnEnabledSectionWithinReach) {
  // "walks" and "drops" are independent results, since one click can cause both, either or
  // neither.
  struct Case {
    const char* name;
    Vector3 start;
    Vector3 click;
    bool carrying;
    bool walks;
    bool drops;
  };
  // The slanted click is √(2.2² + 2.18²) ≈ 3.10 away, inside the 3.2 limit, while 3.25 is outside.
  // The click onto no section is only 2 away, so the missing section alone stops it. For the drop,
  // 0.11 from her counts as at her feet and 0.25 does not.
  const Case cases[] = {
      {"onto the floor nearby", {0, 0, 0}, {-1, 0, 0}, false, true, false},
      {"just within reach, on a slant", {0, 0, 0}, {-2.2f, 0, -2.18f}, false, true, false},
      {"just out of reach", {0, 0, 0}, {-3.25f, 0, 0}, false, false, false},
      {"onto a locked section", {0, 0, 0}, {1.5f, 0, 0}, false, false, false},
      {"onto no section", {0, 0, 3}, {0, 0, 5}, false, false, false},
      {"at her feet while carrying: drop, then walk", {-1, 0, 0}, {-1.1f, 0, 0.05f}, true, true, true},
      {"at her feet without a shield", {-1, 0, 0}, {-1.1f, 0, 0.05f}, false, true, false},
      {"near her feet but not on them", {-1, 0, 0}, {-1.25f, 0, 0}, true, true, false},
      {"a drop at her feet on a locked section", {0.8f, 0, 0}, {0.9f, 0, 0}, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewWorld();
    BuildFloor(c.start);
    if (c.carrying) navigation->ShowShield();
    ClickAt(c.click);
    EXPECT_TRUE(LogContains("DarorarazMoving"));
    EXPECT_EQ(player->walkSpeedScale, 2.0f) << "set by every accepted click";
    EXPECT_EQ(player->IsMovingAlongPath(), c.walks);
    EXPECT_EQ(DroppedShield() != nullptr, c.drops);
    // A click that drops nothing leaves the shield in her hands, even if she walks.
    EXPECT_EQ(navigation->caryingShield, c.carrying && !c.drops);
    EXPECT_FALSE(navigation->isClickingEnabledPart) << "cleared after each click";
    // Long enough for the walks in the table to finish, so the position below is where she ends
    // up.
    StepSeconds(1.5);
    const Vector3 expected = c.walks ? Vector3(c.click.x, 0, c.click.z) : c.start;
    EXPECT_TRUE(VectorsEqual(Her(), expected)) << "on the ground where she was sent";
  }
}

TEST_F(BufferNavigationTest, ClicksDoNothingOutsideGameplayOrOnceMovementIsLocked) {
  enum class Why { Cutscene, Locked };
  for (Why why : {Why::Cutscene, Why::Locked}) {
    NewWorld();
    BuildFloor();
    if (why == Why::Cutscene) {
      ActionList& cutscene = world().CreateObject("Cutscene").AddComponent<ActionList>();
      // The list pauses gameplay, and its 5 s wait keeps it running while both clicks are made.
      cutscene.actionListType = ActionListType::PauseGameplay;
      cutscene.Add<ActionWait>(5.0f);
      fw().ActionLists().Run(cutscene);
    } else {
      // Gives her a path first, so that the lock has a movement to stop.
      player->MoveToPoint({-3, 0, 0});
      navigation->StopMovementAndLock();
      EXPECT_FALSE(player->IsMovingAlongPath()) << "she stops";
    }
    // With a shield in hand and the speed scale back at 1, an accepted click would leave a trace:
    // a scale of 2, a path or a dropped shield.
    navigation->ShowShield();
    player->walkSpeedScale = 1;
    ClickAt({-1, 0, 0});
    // She still stands at the origin, so this click is at her feet and tests the drop, as the one
    // before tests the walk.
    ClickAt({0, 0, 0});
    EXPECT_FALSE(LogContains("DarorarazMoving")) << static_cast<int>(why);
    EXPECT_FALSE(player->IsMovingAlongPath());
    EXPECT_EQ(player->walkSpeedScale, 1.0f);
    EXPECT_EQ(DroppedShield(), nullptr);
  }
}

TEST_F(BufferNavigationTest, TheGamepadsSelectButtonClicksWhereTheGamepadCursorStands) {
  BuildFloor();
  // The gamepad path open: the input module with a controller, the cursor steered by the pad.
  world()
      .CreateObject("ControllerInputModule")
      .AddComponent<ControllerInputModule>()
      .AttachController(std::make_unique<StandardController>());
  ControllerInputModule::DeactivateGamePad() = false;
  input.ConnectJoystick(1);
  fw().Settings().inputMethod = InputMethod::KeyboardOrController;
  const Vector3 target{-2, 0, 1};
  // The cursor is placed in screen coordinates, so the target is projected through the same main
  // camera that the click is seen through. The target is √5 ≈ 2.24 from her, within reach.
  const Vector3 s = Camera::Main(world())->WorldToScreenPoint(target);
  fw().Cursor().SetGamepadCursorPosition({s.x, s.y});
  StepFrames(1);
  input.PressJoystickButton(1, GamepadLayout::BUTTON_A);
  input.ReleaseJoystickButton(1, GamepadLayout::BUTTON_A);
  EXPECT_TRUE(LogContains("DarorarazMoving"));
  StepSeconds(1.0);
  EXPECT_TRUE(VectorsEqual(Her(), target));
}

TEST_F(BufferNavigationTest, FreeMovementGoesAnywhereFastAndStillDrops) {
  BuildFloor({-1, 0, 0});
  navigation->DebugAllowMovement = true;
  navigation->ShowShield();
  ClickAt({-1.05f, 0, 0});
  EXPECT_NE(DroppedShield(), nullptr);
  // Free movement uses 7 in place of the usual scale of 2.
  EXPECT_EQ(player->walkSpeedScale, 7.0f);
  // About 6.4 from her, twice the normal reach.
  ClickAt({3.5f, 0, 4.5f});  // far off, over a locked section and beyond
  EXPECT_TRUE(player->IsMovingAlongPath());
  StepSeconds(1.0);
  EXPECT_TRUE(VectorsEqual(Her(), {3.5f, 0, 4.5f}));
}

TEST_F(BufferNavigationTest, TheDroppedShieldLiesFlatAtHerFeetOnTheGroundNotUnderHer) {
  BuildFloor({-1.5f, 0, 2});
  // Lifts her off the ground, so a shield placed at her own height would lie at y = 0.4 and fail
  // the check for 0.
  player->GetTransform().SetPosition({-1.5f, 0.4f, 2});
  navigation->ShowShield();
  ClickAt({-1.5f, 0, 2});
  GameObject* shield = DroppedShield();
  ASSERT_NE(shield, nullptr);
  EXPECT_EQ(shield->GetTransform().Position(), Vector3(-1.5f, 0, 2));
  EXPECT_TRUE(VectorsEqual(shield->GetTransform().EulerAngles(), {90, 0, 0}));
  // With no parent the shield stays where it lies when she walks away.
  EXPECT_EQ(shield->Parent(), nullptr);
  HolobaitShield* bait = shield->GetComponent<HolobaitShield>();
  ASSERT_NE(bait, nullptr);
  EXPECT_FALSE(bait->dropped || bait->toBePickedUp || bait->spawnPoint) << "the template's flags";
  EXPECT_EQ(carried->GetColor().a, 0.0f);

  // Without a template there is nothing to lay down: she keeps her shield.
  navigation->shieldTemplate = {};
  navigation->ShowShield();
  StepFrames(1);
  // A click exactly on her would drop the shield if there were a template to copy.
  ClickAt(Her());
  EXPECT_TRUE(navigation->caryingShield);
  EXPECT_EQ(carried->GetColor().a, 1.0f);
}

TEST_F(BufferNavigationTest, ACheckpointIsKeptOnTheGroundAndTheJumpFollowsItsTimeline) {
  struct Case {
    const char* name;
    float delay;  // GoBackToCheckPointDelay; 1 s unless the scene changes it
  };
  // A negative delay marks the case that leaves the component's own value untouched and checks
  // that it is 1.
  for (const Case& c : {Case{"default delay", -1}, Case{"a delay shorter than a fade", 0.2f}}) {
    SCOPED_TRACE(c.name);
    NewWorld();
    BuildFloor({-3, 0, 0});
    if (c.delay >= 0) navigation->GoBackToCheckPointDelay = c.delay;
    const float d = navigation->GoBackToCheckPointDelay;
    if (c.delay < 0) {
      EXPECT_EQ(d, 1.0f);
    }
    // The height of 3 must not be kept: the stored point is (-1, 0, 2), on the ground.
    player->GetGameObject().BroadcastMessage("RegisterCheckpoint", Vector3(-1, 3, 2));
    EXPECT_TRUE(LogContains("RegisterCheckpoint"));
    EXPECT_EQ(navigation->checkpointPoint, Vector3(-1, 0, 2));
    navigation->ShowShield();
    // Taken just before the jump, so every sample below is an offset from the moment it was
    // requested.
    const double t0 = world().Clock().Time();
    player->GetGameObject().BroadcastMessage("JumpToCheckpoint");
    EXPECT_FALSE(navigation->caryingShield);
    EXPECT_EQ(carried->GetColor().a, 0.0f);
    // Steps only the time still missing up to t, so frame rounding in one wait does not add up
    // over the later ones.
    auto until = [&](double t) { StepSeconds(t0 + t - world().Clock().Time()); };
    // The shield is gone at once, but until the delay has passed she stays visible and in place.
    // With the default delay this sample is at 0.95 s, with the short one at 0.15 s.
    until(d - 0.05);
    EXPECT_EQ(body->GetColor().a, 1.0f);
    EXPECT_EQ(Her(), Vector3(-3, 0, 0));
    until(d + 0.15);
    EXPECT_GT(body->GetColor().a, 0.0f);
    EXPECT_LT(body->GetColor().a, 1.0f);
    // The fade out is complete while she is still between x = -3 and x = -1, so the move itself is
    // never seen.
    until(d + 0.33);
    EXPECT_EQ(body->GetColor().a, 0.0f) << "out of sight before she moves";
    EXPECT_GT(Her().x, -3.0f);
    EXPECT_LT(Her().x, -1.0f);
    until(d + 0.42);
    EXPECT_TRUE(VectorsEqual(Her(), {-1, 0, 2})) << "at the checkpoint, moved directly";
    EXPECT_LT(body->GetColor().a, 0.3f) << "just begun to come back";
    // By now the fade in has finished too, and movement must not have been left locked.
    until(d + 0.75);
    EXPECT_EQ(body->GetColor().a, 1.0f);
    EXPECT_TRUE(navigation->CanMove) << "clicks keep working";
  }
}

}  // namespace
}  // namespace quillow
