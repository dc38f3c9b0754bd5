/*
 * Checks how characters find a way around obstacles and how they walk it. The path tests add
 * rectangles to fw().Navigation() and examine the points from GetPointsArray with PathCrosses and
 * PathLength. The movement tests call BuildRoom first, which loads a scene and sets walker, then
 * order a walk, step the time and compare position and state. An obstacle's x and y are world x
 * and z, and the expected distances rest on a walking speed of 2 units a second.
 */
#include <gtest/gtest.h>

#include "tests/platform/framework/FrameworkTestSupport.h"

namespace quillow {
namespace {

class FrameworkCharacterTest : public testing::FrameworkFixture {
 protected:
  // Not owned by the fixture: it is null until a scene is built, and each BuildRoom points it at
  // the new scene's character.
  Character* walker = nullptr;
  void BuildRoom() {
    LoadScene("Room", [&](World& w) {
      walker = &w.CreateObject("Walker").AddComponent<Character>();
      walker->isPlayer = true;
    });
  }
};

// Whether any part of the path runs through the inside of an obstacle (sampled finely).
bool PathCrosses(const Vector3& start, const std::vector<Vector3>& path, const Rect& obstacle) {
  Vector3 from = start;
  for (const Vector3& to : path) {
    for (int i = 0; i <= 200; ++i) {
      // The fraction runs from 0 to 1 with both ends included, so a leg of 6 units is looked at
      // every 0.03 units.
      const Vector3 p = from + (to - from) * (static_cast<float>(i) / 200);
      // The rectangle is made smaller by 0.001 on each side, so a path that runs along an edge or
      // touches a corner does not count as crossing. Its y range is compared with z, since
      // obstacles lie flat on the ground.
      if (p.x > obstacle.x + 1e-3f && p.x < obstacle.XMax() - 1e-3f && p.z > obstacle.y + 1e-3f &&
          p.z < obstacle.YMax() - 1e-3f)
        return true;
    }
    from = to;
  }
  return false;
}

float PathLength(const Vector3& start, const std::vector<Vector3>& path) {
  float length = 0;
  Vector3 from = start;
  // The comma makes both steps the loop's body: the leg is added first, and only then does its end
  // become the start of the next one.
  for (const Vector3& to : path) length += glm::length(to - from), from = to;
  return length;
}

TEST_F(FrameworkCharacterTest, APathIsTheStraightLineWhereNothingBlocks) {
  NavigationSystem& nav = fw().Navigation();
  // The start is not part of the result, so a free way gives a single point, the target, with its
  // own height of 1 kept.
  EXPECT_EQ(nav.GetPointsArray({0, 0, 0}, {5, 1, 3}), std::vector<Vector3>{Vector3(5, 1, 3)});
  nav.AddObstacle({10, 10, 2, 2});  // well away from the line
  EXPECT_EQ(nav.GetPointsArray({0, 0, 0}, {5, 1, 3}), std::vector<Vector3>{Vector3(5, 1, 3)});
}

TEST_F(FrameworkCharacterTest, APathGoesAroundObstaclesTheShortWayAndEndsOnTheTarget) {
  NavigationSystem& nav = fw().Navigation();
  const Rect wall{-1, 2, 2, 1};    // x -1..1, z 2..3, straight across the way
  const Rect pillar{-4, 5, 1, 1};  // off to the left, not in the way
  nav.AddObstacle(wall);
  nav.AddObstacle(pillar);
  const Vector3 start{0.2f, 0, 0};
  const Vector3 target{0, 0, 6};
  const auto path = nav.GetPointsArray(start, target);
  // At least one corner and the target; a single point would be the straight line through the
  // wall.
  ASSERT_GE(path.size(), 2u);
  EXPECT_EQ(path.back(), target);
  EXPECT_FALSE(PathCrosses(start, path, wall));
  EXPECT_FALSE(PathCrosses(start, path, pillar));
  // Round the wall's nearer (right-hand) end: about 6.6 units; the far side would be longer.
  EXPECT_LT(PathLength(start, path), 6.8f);
  // The wall's right-hand end is at x = 1, so a first corner beyond 0.9 shows which side was
  // taken. Going round the left end would give a negative x.
  EXPECT_GT(path.front().x, 0.9f);
}

TEST_F(FrameworkCharacterTest, ATargetInsideAnObstacleOrWalledInCannotBeReached) {
  NavigationSystem& nav = fw().Navigation();
  nav.AddObstacle({4, -1, 2, 2});
  // The obstacle covers x 4..6 and z -1..1, so the target lies inside it. An empty path is the
  // answer for a target that cannot be reached.
  EXPECT_TRUE(nav.GetPointsArray({0, 0, 0}, {5, 0, 0}).empty());
  // A closed ring of walls around (20, 20).
  nav.AddObstacle({17, 17, 6, 1});
  nav.AddObstacle({17, 22, 6, 1});
  nav.AddObstacle({17, 17, 1, 6});
  nav.AddObstacle({22, 17, 1, 6});
  // The four walls overlap at the corners and leave x and z 18..22 free. The target is thus in
  // open space, and it is the search for a way to it that has to fail.
  EXPECT_TRUE(nav.GetPointsArray({0, 0, 0}, {20, 0, 20}).empty());
  // Standing inside an obstacle does not trap the walker.
  EXPECT_FALSE(nav.GetPointsArray({5, 0, 0}, {0, 0, 3}).empty());
}

TEST_F(FrameworkCharacterTest, CharactersMoveAtTheirSpeedInGameTime) {
  struct Case {
    const char* name;
    bool run;
    float scale;
    float timeScale;
    float expected;  // units after 0.5 s
  };
  // Walking covers 2 units a second and running 4, so 0.5 s gives 1 and 2 units. A speed scale of
  // 0.8 gives 0.8, and a time scale of 0 gives none.
  for (const Case& c : {Case{"Walk", false, 1, 1, 1.0f}, Case{"Run", true, 1, 1, 2.0f},
                        Case{"SlowWalk", false, 0.8f, 1, 0.8f}, Case{"Paused", false, 1, 0, 0.0f}}) {
    BuildRoom();
    walker->walkSpeedScale = c.scale;
    world().Clock().SetTimeScale(c.timeScale);
    walker->MoveToPoint({10, 0, 0}, c.run);
    // Checked before any time is stepped, so the order itself sets the state, in the paused case
    // too.
    EXPECT_EQ(walker->GetState(), CharacterState::Move) << c.name;
    EXPECT_EQ(walker->IsRunning(), c.run) << c.name;
    StepSeconds(0.5);
    EXPECT_NEAR(walker->Position().x, c.expected, 0.02f) << c.name;
    world().Clock().SetTimeScale(1);
  }
}

TEST_F(FrameworkCharacterTest, TheDestinationAccuracySaysHowCloseTheWalkEnds) {
  for (float accuracy : {1.0f, 0.9f, 0.5f}) {
    BuildRoom();
    fw().Settings().destinationAccuracy = accuracy;
    walker->MoveToPoint({2, 0, 0});
    StepSeconds(2.0);
    EXPECT_FALSE(walker->IsMovingAlongPath());
    EXPECT_EQ(walker->GetState(), CharacterState::Idle);
    // What the accuracy lacks to 1 is the distance left over: a walk to x = 2 ends near 2 for 1.0,
    // near 1.9 for 0.9 and near 1.5 for 0.5.
    EXPECT_NEAR(walker->Position().x, 2.0f - (1.0f - accuracy), 0.035f) << accuracy;
  }
}

TEST_F(FrameworkCharacterTest, WalkingAlongPointsVisitsThemInOrder) {
  BuildRoom();
  fw().Settings().destinationAccuracy = 1;
  walker->MoveAlongPoints({{1, 0, 0}, {1, 0, 1}, {0, 0, 1}});
  StepSeconds(0.75);  // 1.5 units along: past the first corner
  EXPECT_NEAR(walker->Position().x, 1, 1e-3f);
  EXPECT_NEAR(walker->Position().z, 0.5f, 0.05f);
  // The 1.5 units use up the first leg and half of the second. The corner already reached is
  // dropped from the path, which leaves two of the three points.
  EXPECT_EQ(walker->PathPoints().size(), 2u);
  StepSeconds(1.0);
  EXPECT_EQ(walker->Position(), Vector3(0, 0, 1));
}

TEST_F(FrameworkCharacterTest, WalksKeepTheCharactersOwnHeightAndArriveOverXAndZ) {
  struct Case {
    const char* name;
    Vector3 target;
    float secondsToArrive;  // at 2 units a second, over the ground only
  };
  // A click seen from a camera above the ground gives points at the camera's height.
  for (const Case& c : {Case{"AtTheCamerasHeight", {2, 10, 0}, 1.0f}, Case{"BelowTheGround", {0, -4, 2}, 1.0f},
                        Case{"StraightAbove", {0, 25, 0}, 0.0f}, Case{"OnTheGround", {2, 0.5f, 0}, 1.0f}}) {
    SCOPED_TRACE(c.name);
    BuildRoom();
    fw().Settings().destinationAccuracy = 1;
    walker->GetTransform().SetPosition({0, 0.5f, 0});
    walker->MoveToPoint(c.target);
    // Straight above there is no ground to cover, so there is no halfway point at which the
    // character could still be moving.
    if (c.secondsToArrive > 0) {
      StepSeconds(c.secondsToArrive * 0.5);
      EXPECT_EQ(walker->Position().y, 0.5f);
      EXPECT_TRUE(walker->IsMovingAlongPath()) << "halfway over the ground";
    }
    // The rest of the walk and 0.05 s more, so that arrival does not hang on the exact frame.
    StepSeconds(c.secondsToArrive * 0.5 + 0.05);
    EXPECT_FALSE(walker->IsMovingAlongPath());
    // x and z come from the target and y from the character. The exact comparison relies on the
    // destination accuracy of 1 set above.
    EXPECT_EQ(walker->Position(), Vector3(c.target.x, 0.5f, c.target.z));
  }
}

TEST_F(FrameworkCharacterTest, EndingThePathOrDeceleratingStopsTheCharacterShort) {
  BuildRoom();
  walker->MoveToPoint({10, 0, 0});
  StepSeconds(0.5);
  walker->EndPath();
  const float stoppedAt = walker->Position().x;
  StepSeconds(0.5);
  // EndPath stops the character at once: half a second later it has not moved at all.
  EXPECT_EQ(walker->Position().x, stoppedAt);
  EXPECT_EQ(walker->GetState(), CharacterState::Idle);

  walker->MoveToPoint({10, 0, 0});
  StepSeconds(0.5);
  // Unlike EndPath, this state lets the character move on a little before it becomes idle by
  // itself.
  walker->SetState(CharacterState::Decelerate);
  EXPECT_EQ(walker->GetState(), CharacterState::Decelerate);
  const float slowingFrom = walker->Position().x;
  StepSeconds(0.5);
  EXPECT_EQ(walker->GetState(), CharacterState::Idle);
  EXPECT_FALSE(walker->IsMovingAlongPath());
  // Slowing from full speed to 0 in 0.2 s covers about 0.2 units, not the 1 unit a walk would.
  EXPECT_GT(walker->Position().x, slowingFrom);
  EXPECT_LT(walker->Position().x - slowingFrom, 0.4f);
}

TEST_F(FrameworkCharacterTest, ThePlayerIsTheActiveCharacterMarkedAsSuch) {
  Character* npc = nullptr;
  LoadScene("Room", [&](World& w) {
    // This character is created first and is not marked, so being first in the scene is not enough
    // to become the player.
    npc = &w.CreateObject("hologhoul").AddComponent<Character>();
    walker = &w.CreateObject("Daroraraz").AddComponent<Character>();
    walker->isPlayer = true;
  });
  EXPECT_EQ(fw().Player(), walker);
  walker->GetGameObject().SetActive(false);
  EXPECT_EQ(fw().Player(), nullptr);
  EXPECT_FALSE(fw().State().CanDirectlyControlPlayer());
  walker->GetGameObject().SetActive(true);
  EXPECT_TRUE(fw().State().CanDirectlyControlPlayer());
  // The player is active again here, so it is the lock alone that takes direct control away.
  fw().State().SetDirectControlLocked(true);
  EXPECT_FALSE(fw().State().CanDirectlyControlPlayer());
}

}  // namespace
}  // namespace quillow
