// The simpler hologhoul: it remembers dropped "Holobait" shields by position, walks to the first
// a game second after standing still (again and again while the target is kept), and goes home
// a second after it is told the shield is gone; a catch sends her back unless it is waiting.
#include "tests/game/puzzles/buffer/chase/ChaseRig.h"

#include <algorithm>

#include "game/puzzles/buffer/chase/HologhoulPuzzleLogic.h"

namespace quillow {
namespace {

class HologhoulPuzzleLogicTest : public testing::ChaseRig {
 protected:
  HologhoulPuzzleLogic* logic = nullptr;
  Character* walker = nullptr;

  void BuildLevel() {
    Build([this](World& w) {
      GameObject& root = w.CreateObject("Hologhoul");
      walker = &root.AddComponent<Character>();
      walker->walkSpeed = 1;
      Trigger(root, 2);
      logic = &root.AddComponent<HologhoulPuzzleLogic>();
      logic->hologhoul = walker;
      Light& light = w.CreateObject("Glow", &root.GetTransform()).AddComponent<Light>();
      light.SetEnabled(false);
      logic->cLight = &light;
    });
  }
  // A dropped shield of that name in the hologhoul's reach, with its flag set as a scene would.
  HolobaitShield& Bait(const std::string& name, const Vector3& position, bool dropped = true) {
    GameObject& object = world().CreateObject(name);
    object.GetTransform().SetPosition(position);
    HolobaitShield& shield = object.AddComponent<HolobaitShield>();
    shield.colliderC = &Trigger(object, 0.3f);
    shield.dropped = dropped;
    return shield;
  }
  bool Lit() { return logic->cLight->IsActiveAndEnabled(); }
};

TEST_F(HologhoulPuzzleLogicTest, ItSensesHolobaitShieldsByNameAndDroppedFlagOnly) {
  struct Case {
    const char* name;
    bool dropped;
    bool withShield;
    bool senses;
  };
  for (const Case& c : {Case{"Holobait 1", true, true, true}, Case{"MyHolobaitCopy", true, true, true},
                        Case{"HoloShield", true, true, false}, Case{"holobait", true, true, false},
                        Case{"Holobait 2", false, true, false}, Case{"Holobait_shield", true, false, false}}) {
    SCOPED_TRACE(c.name);
    NewWorld();
    BuildLevel();
    if (c.withShield) {
      Bait(c.name, {1.5f, 0, 0}, c.dropped);
    } else {
      GameObject& picture = world().CreateObject(c.name);
      picture.GetTransform().SetPosition({1.5f, 0, 0});
      Trigger(picture, 0.3f);
    }
    StepFrames(3);
    EXPECT_EQ(logic->targets.size(), c.senses ? 1u : 0u);
    EXPECT_EQ(walker->IsMovingAlongPath(), c.senses) << "near home it sets off at once";
  }
}

TEST_F(HologhoulPuzzleLogicTest, ItWalksToTheFirstTargetASecondAfterStandingAndKeepsGoingBack) {
  BuildLevel();
  HolobaitShield& bait = Bait("Holobait", {1.5f, 0, 0});
  StepFrames(3);
  ASSERT_TRUE(walker->IsMovingAlongPath());
  EXPECT_EQ(logic->currentTarget.Get(), &bait);
  StepFrames(1);
  EXPECT_TRUE(logic->isMoving);
  EXPECT_TRUE(Lit());
  ASSERT_TRUE(StepUntil([&] { return !walker->IsMovingAlongPath(); }, 3.0));
  EXPECT_TRUE(VectorsEqual(walker->Position(), {1.5f, 0, 0}));
  StepFrames(1);
  EXPECT_FALSE(Lit());
  EXPECT_TRUE(logic->waitingForDelayCommand) << "the delayed walk to the same goal";
  // Game time: nothing while it stands still.
  world().Clock().SetTimeScale(0);
  StepSeconds(2.0);
  EXPECT_TRUE(logic->waitingForDelayCommand);
  world().Clock().SetTimeScale(1);
  ASSERT_TRUE(StepUntil([&] { return !logic->waitingForDelayCommand; }, 1.1)) << "the walk after a second";
  StepFrames(2);
  EXPECT_TRUE(logic->waitingForDelayCommand) << "standing on its goal, it waits to walk there again";
  EXPECT_EQ(logic->targets.size(), 1u) << "targets stay after it arrives";
}

TEST_F(HologhoulPuzzleLogicTest, ToldTheShieldIsGoneItGoesHomeASecondLaterAndForgetsIt) {
  BuildLevel();
  Bait("Holobait", {2.8f, 0, 0});
  StepSeconds(1.5);  // well away from home, where a fresh report of the shield sets it off no more
  ASSERT_TRUE(walker->IsMovingAlongPath());
  logic->ShieldDissapeared();
  EXPECT_FALSE(walker->IsMovingAlongPath());
  EXPECT_FALSE(logic->isMoving);
  EXPECT_TRUE(logic->waitingForDelayCommand);
  const Vector3 stopped = walker->Position();
  StepSeconds(0.9);
  EXPECT_EQ(walker->Position(), stopped);
  StepSeconds(0.2);
  EXPECT_TRUE(walker->IsMovingAlongPath());
  EXPECT_TRUE(logic->targets.empty());
  ASSERT_TRUE(StepUntil([&] { return !walker->IsMovingAlongPath(); }, 3.0));
  EXPECT_TRUE(VectorsEqual(walker->Position(), logic->startPos));
}

TEST_F(HologhoulPuzzleLogicTest, ACatchSendsHerBackUnlessItIsWaiting) {
  BuildLevel();
  Bait("Holobait", {1.5f, 0, 0});
  StepSeconds(0.3);
  player->MoveToPoint({5, 0, 5});
  logic->HitDaroraraz();
  EXPECT_FALSE(walker->IsMovingAlongPath());
  EXPECT_FALSE(player->IsMovingAlongPath());
  EXPECT_EQ(std::count(probe->messages.begin(), probe->messages.end(), "JumpToCheckpoint"), 1);
  ASSERT_TRUE(logic->waitingForDelayCommand);
  logic->HitDaroraraz();  // waiting: nothing
  EXPECT_EQ(std::count(probe->messages.begin(), probe->messages.end(), "JumpToCheckpoint"), 1);
  EXPECT_EQ(LogCount("BufferStreamPuzzleController"), 0u) << "it reports nothing to the controller";
}

}  // namespace
}  // namespace quillow
