// The chase's end and the bait its hologhouls go for, through contacts: the end opens only for
// Daroraraz once every required shield (ids 0 to requiredShields - 1) was collected; a chasing
// hologhoul senses only a shield that was dropped as bait, never one she carries or one at its
// spawn point.
#include "tests/game/puzzles/buffer/chase/ChaseRig.h"

#include <set>

#include "game/puzzles/buffer/chase/ChaseGoal.h"

namespace quillow {
namespace {

class ChaseGoalTest : public testing::ChaseRig {
 protected:
  ChaseGoal* goal = nullptr;
  int endRuns = 0;
  static constexpr Vector3 END{3, 0, 0};

  void BuildEnd(int requiredShields) {
    Build([this, requiredShields](World& w) {
      GameObject& end = w.CreateObject("ChaseEnd");
      end.GetTransform().SetPosition(END);
      Trigger(end, 0.5f);
      goal = &end.AddComponent<ChaseGoal>();
      goal->requiredShields = requiredShields;
      ActionList& list = AddList(w, "ReachedEnd");
      list.Add<testing::ActionProbe>([this] { ++endRuns; });
      goal->reachedEndList = &list;
    });
  }
  // She walks onto the end and away again.
  void VisitTheEnd() {
    PlaceHer(END);
    StepFrames(2);
    PlaceHer(AWAY);
    StepFrames(2);
  }
};

TEST_F(ChaseGoalTest, TheEndStaysShutWhileARequiredShieldIsMissing) {
  struct Case {
    const char* what;
    int required;
    std::set<int> collected;
    bool opens;
  };
  const Case cases[] = {
      {"nothing collected", 3, {}, false},
      {"the first missing", 3, {1, 2}, false},
      {"one in the middle missing", 3, {0, 2}, false},
      {"the last missing", 3, {0, 1}, false},
      {"the last missing, others beyond the required ones", 3, {0, 1, 3, 4}, false},
      {"every required one", 3, {0, 1, 2}, true},
      {"every required one and more", 3, {0, 1, 2, 7}, true},
      {"none required", 0, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewWorld();
    endRuns = 0;
    BuildEnd(c.required);
    for (int id : c.collected) goal->MarkCollected(id);
    VisitTheEnd();
    EXPECT_EQ(goal->solved, c.opens);
    EXPECT_EQ(endRuns, c.opens ? 1 : 0);
    EXPECT_EQ(LogContains("Chase: the end stays shut until every shield was collected"), !c.opens);
  }
}

TEST_F(ChaseGoalTest, TheEndOpensOnTheVisitAfterTheLastShieldAndOnlyOnce) {
  BuildEnd(2);
  goal->MarkCollected(1);
  VisitTheEnd();
  EXPECT_FALSE(goal->solved);
  goal->MarkCollected(0);
  VisitTheEnd();
  EXPECT_TRUE(goal->solved);
  VisitTheEnd();
  EXPECT_EQ(endRuns, 1) << "solved once, its list runs once";
}

TEST_F(ChaseGoalTest, OnlyDarorarazOpensTheEnd) {
  BuildEnd(0);
  GameObject& other = world().CreateObject("hologhoul");
  other.GetTransform().SetPosition(AWAY);
  Trigger(other, 0.25f);
  StepFrames(1);
  other.GetTransform().SetPosition(END);
  StepFrames(2);
  EXPECT_FALSE(goal->solved);
  EXPECT_EQ(endRuns, 0);
  VisitTheEnd();
  EXPECT_TRUE(goal->solved);
}

class BaitTest : public testing::ChaseRig {};

TEST_F(BaitTest, AHologhoulGoesOnlyForAShieldDroppedAsBait) {
  enum class Shield { DroppedBait, CarriedByHer, AtItsSpawnPoint, DroppedButNotYetBait };
  struct Case {
    const char* what;
    Shield shield;
    bool chased;
  };
  const Case cases[] = {
      {"dropped as bait", Shield::DroppedBait, true},
      {"carried by her", Shield::CarriedByHer, false},
      {"at its spawn point", Shield::AtItsSpawnPoint, false},
      {"laid down but never touched (not bait yet)", Shield::DroppedButNotYetBait, false},
  };
  const Vector3 nearby{1.5f, 0, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewWorld();
    HologhoulMovement* ghoul = nullptr;
    Build([&](World& w) {
      ghoul = &AddGhoul(w, "Hologhoul", {0, 0, 0});
      if (c.shield == Shield::AtItsSpawnPoint) AddShield(w, "HoloShield", nearby, true, 0);
    });
    StepSeconds(1.0);  // the shields' first runs are over
    switch (c.shield) {
      case Shield::DroppedBait:
        DropBait(nearby);
        break;
      case Shield::CarriedByHer: {
        // The shield she carries moves with her into the hologhoul's reach.
        PlaceHer(nearby);
        carriedShield->GetGameObject().GetTransform().SetLocalPosition({0, 0, 0});
        Trigger(carriedShield->GetGameObject(), 0.3f);
        StepFrames(2);
        break;
      }
      case Shield::AtItsSpawnPoint:
        break;
      case Shield::DroppedButNotYetBait: {
        GameObject& object = world().CreateObject("HoloShield");
        object.GetTransform().SetPosition(nearby);
        HolobaitShield& shield = object.AddComponent<HolobaitShield>();
        shield.colliderC = &Trigger(object, 1);
        shield.cSpriteRenderer = &object.AddComponent<SpriteRenderer>();
        break;
      }
    }
    // The shield's collider goes off and on in runs: a hologhoul in reach senses it on one.
    EXPECT_EQ(StepUntil([&] { return !ghoul->targets.empty(); }, 1.5), c.chased);
    EXPECT_EQ(ghoul->targets.size(), c.chased ? 1u : 0u);
    EXPECT_EQ(CharacterOf(*ghoul).IsMovingAlongPath(), c.chased);
  }
}

}  // namespace
}  // namespace quillow
