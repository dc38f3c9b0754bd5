// Hologhouls and the level's controller through contacts and frames: sensing bait, chasing it,
// reaching it and the reset that follows, a catch and its reset, going home, the light, the
// collection lists, the finished-loading hook and the controller's settings.
#include "tests/game/puzzles/buffer/chase/ChaseRig.h"

#include <algorithm>

namespace quillow {
namespace {

// Drives one hologhoul, two spawn points and the controller through whole rounds of the chase,
// with contacts made by placing her and stepping frames. BuildLevel lets the shields' starting
// runs finish, so that later changes of their counters come from the event under test. Tests then
// collect shields or drop bait, wait for the hologhoul to react, and compare flags, references,
// messages and paths. The later tests build smaller levels of their own for the collection lists,
// the checkpoint marker and the controller's settings.
class HologhoulTest : public testing::ChaseRig {
 protected:
  HologhoulMovement* ghoul = nullptr;
  HolobaitShield* spawnA = nullptr;
  HolobaitShield* spawnB = nullptr;
  ActionList* caughtList = nullptr;

  // A hologhoul at the origin (sensing 2, catching 0.5) and two spawn points far from it.
  void BuildLevel() {
    Build([this](World& w) {
      ghoul = &AddGhoul(w, "Hologhoul", {0, 0, 0});
      spawnA = &AddShield(w, "ShieldSpawn 1", {-4, 0, 3}, true, 0);
      spawnB = &AddShield(w, "ShieldSpawn 2", {4, 0, 3}, true, 1);
      caughtList = &AddList(w, "CaughtActions");
      controller->darorarazHitByGhoulInteraction = caughtList;
    });
    StepSeconds(1.0);  // the shields' first runs are over
  }
  // Stands her on the shield for 0.2 seconds, longer than the 0.1 seconds a run keeps its trigger
  // off, then takes her away again. Left standing there, she would be reported by the next run and
  // collect the shield a second time after a reset.
  void Collect(HolobaitShield& shield) {
    PlaceHer(shield.GetTransform().Position());
    StepSeconds(0.2);
    PlaceHer(AWAY);
    StepSeconds(0.2);
  }
  int Count(const std::string& message) {
    return static_cast<int>(std::count(probe->messages.begin(), probe->messages.end(), message));
  }
};

TEST_F(HologhoulTest, AHologhoulChasesSensedBaitAndReachingItResetsTheLevel) {
  BuildLevel();
  Collect(*spawnA);
  ASSERT_EQ(controller->lastShieldCollected, 0);
  ASSERT_FALSE(spawnA->toBePickedUp);
  HolobaitShield& far = DropBait({-6, 0, -3});  // out of its reach: it never senses this one
  const Ref<HolobaitShield> farRef(far);
  const int countA = spawnA->counter, countB = spawnB->counter;

  // At 2.5 the bait's centre lies outside the sensing radius of 2, so the shield's own collider
  // has to bridge the rest. She is not caught while laying it: her radius 0.25 and the catching
  // radius 0.5 reach only 0.75.
  HolobaitShield& bait = DropBait({2.5f, 0, 0});
  const Ref<HolobaitShield> baitRef(bait);
  ASSERT_TRUE(StepUntil([&] { return CharacterOf(*ghoul).IsMovingAlongPath(); }, 0.5)) << "sensed on a run";
  EXPECT_EQ(ghoul->targets.size(), 1u);
  EXPECT_EQ(bait.attachedGhouls.size(), 1u);
  EXPECT_TRUE(VectorsEqual(ghoul->targetPos, {2.5f, 0, 0}));
  StepFrames(1);
  EXPECT_TRUE(Lit(*ghoul)) << "lit while it walks";

  // At one unit a second the 2.5 units take at most 2.5 seconds, so 3 is enough.
  ASSERT_TRUE(StepUntil([&] { return !baitRef; }, 3.0)) << "the bait is used up when the body reaches it";
  EXPECT_FALSE(farRef) << "every dropped shield goes with it";
  EXPECT_TRUE(spawnA->toBePickedUp);
  EXPECT_TRUE(spawnB->toBePickedUp);
  StepSeconds(0.5);
  // The shield collected last is re-enabled twice: once on its own, once with the others.
  EXPECT_EQ(spawnA->counter - countA, 2);
  EXPECT_EQ(spawnB->counter - countB, 1);
  EXPECT_EQ(Count("JumpToCheckpoint"), 0);

  // Back home, where it stands dark and chooses no more.
  EXPECT_TRUE(CharacterOf(*ghoul).IsMovingAlongPath());
  ASSERT_TRUE(StepUntil([&] { return !CharacterOf(*ghoul).IsMovingAlongPath(); }, 3.0));
  EXPECT_TRUE(VectorsEqual(PositionOf(*ghoul), ghoul->startPos));
  StepFrames(1);
  EXPECT_FALSE(Lit(*ghoul));
  EXPECT_FALSE(ghoul->checkNextStep);
  StepSeconds(1.0);
  EXPECT_FALSE(CharacterOf(*ghoul).IsMovingAlongPath());
}

TEST_F(HologhoulTest, AChasingHologhoulKeepsItsGoalAndTakesTheSecondOnceTheFirstIsTakenBack) {
  BuildLevel();
  HolobaitShield& first = DropBait({2.8f, 0, 0});
  ASSERT_TRUE(StepUntil([&] { return CharacterOf(*ghoul).IsMovingAlongPath(); }, 0.5));
  HolobaitShield& second = DropBait({-2.8f, 0, 0});
  // The second bait is sensed when its collider comes on again, so a run has to pass before the
  // targets are counted.
  StepSeconds(0.3);
  ASSERT_EQ(ghoul->targets.size(), 2u);
  EXPECT_EQ(ghoul->targets.front().Get(), &first);
  EXPECT_TRUE(VectorsEqual(ghoul->targetPos, {2.8f, 0, 0})) << "still heading for the first";
  // It has moved towards the first bait, on the positive side, although the second lies the other
  // way.
  EXPECT_GT(PositionOf(*ghoul).x, 0);

  // She takes the first back before it is reached: a click on it, while she stands there.
  PlaceHer({2.8f, 0, 0});
  input.Click(ScreenOf({2.8f, 0, 0}));
  StepSeconds(0.1);
  PlaceHer(AWAY);
  StepSeconds(0.2);
  ASSERT_EQ(Count("ShowShield"), 1);
  ASSERT_TRUE(CharacterOf(*ghoul).IsMovingAlongPath());
  EXPECT_TRUE(VectorsEqual(ghoul->targetPos, {-2.8f, 0, 0}));
  EXPECT_EQ(ghoul->targets.size(), 1u);
  EXPECT_EQ(ghoul->targets.front().Get(), &second);
}

TEST_F(HologhoulTest, ACatchStopsBothSendsHerBackAndResetsTheLevelAfterTheCaughtList) {
  BuildLevel();
  Collect(*spawnB);
  HolobaitShield& bait = DropBait({2.8f, 0, 0});
  const Ref<HolobaitShield> baitRef(bait);
  // What the caught list sees when it runs: nothing has been reset yet.
  bool baitThen = false, spawnBCollectableThen = true;
  // Both flags start at the opposite of what is expected, so a list that never runs fails the test
  // too. The reference is asked first, which keeps the bait from being touched once it is gone.
  caughtList->Add<testing::ActionProbe>([&] {
    baitThen = static_cast<bool>(baitRef) && !bait.GetGameObject().IsDestroyed();
    spawnBCollectableThen = spawnB->toBePickedUp;
  });
  ASSERT_TRUE(StepUntil([&] { return CharacterOf(*ghoul).IsMovingAlongPath(); }, 0.5));

  // She walks straight into its way.
  PlaceHer({2, 0, 2});
  // The hologhoul follows the x axis from 0 towards 2.8, and (0.6, 0, 0) lies on that line. A real
  // walk is needed, not a placement, because the catch must be seen to end it.
  player->MoveToPoint({0.6f, 0, 0});
  ASSERT_TRUE(StepUntil([&] { return Count("JumpToCheckpoint") > 0; }, 2.0));
  EXPECT_FALSE(player->IsMovingAlongPath()) << "her walk ends";
  // One catch sends a single message.
  EXPECT_EQ(Count("JumpToCheckpoint"), 1);
  EXPECT_TRUE(baitThen);
  EXPECT_FALSE(spawnBCollectableThen);
  EXPECT_TRUE(spawnB->toBePickedUp);
  EXPECT_FALSE(baitRef) << "dropped shields are cleared away";
  EXPECT_EQ(controller->lastShieldCollected, 1) << "a catch leaves the last collected as it was";
  // It stopped where it caught her and, with nothing left to chase, turns for home.
  StepFrames(1);
  EXPECT_TRUE(ghoul->targets.empty());
  ASSERT_TRUE(CharacterOf(*ghoul).IsMovingAlongPath());
  EXPECT_TRUE(VectorsEqual(CharacterOf(*ghoul).PathPoints().back(), ghoul->startPos));
}

TEST_F(HologhoulTest, CollectionListsRunForIdsZeroToEightOnly) {
  // Both ends and the middle of the valid range, then one id beyond each end. For 9 and -1 the id
  // is still stored as the last collected, but no list runs.
  for (int id : {0, 4, 8, 9, -1}) {
    SCOPED_TRACE(id);
    NewWorld();
    HolobaitShield* shield = nullptr;
    std::vector<ActionList*> lists;
    Build([&](World& w) {
      shield = &AddShield(w, "ShieldSpawn", {0, 0, 0}, true, id);
      // Entry i belongs to shield id i, so id 4 must run collectedShield5, which logs "ran list
      // 5". The nine checks at the end also show that no other list ran, which needs a log without
      // lines from the previous id.
      Ref<ActionList>* fields[] = {
          &controller->collectedShield1, &controller->collectedShield2, &controller->collectedShield3,
          &controller->collectedShield4, &controller->collectedShield5, &controller->collectedShield6,
          &controller->collectedShield7, &controller->collectedShield8, &controller->collectedShield9};
      for (int i = 0; i < 9; ++i) {
        ActionList& list = AddList(w, "Collected" + std::to_string(i + 1));
        list.Add<testing::ActionProbe>([this, i] { world().Log().Info("ran list " + std::to_string(i + 1)); });
        *fields[i] = &list;
        lists.push_back(&list);
      }
    });
    StepSeconds(0.5);
    Collect(*shield);
    EXPECT_EQ(controller->lastShieldCollected, id);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(LogContains("ran list " + std::to_string(i + 1)), i == id) << i;
  }
}

TEST_F(HologhoulTest, CheckpointMarkersRegisterTheirPositionWhenSheWalksThrough) {
  HologhoulKickBackDetector* marker = nullptr;
  // The visitor really overlaps the marker: their centres are 0.5 apart in height and their radii
  // add up to 0.6. Its silence therefore comes from who it is, not from a missed contact. She
  // touches it as well, about 0.51 away with radii adding up to 0.65.
  Build([&](World& w) {
    GameObject& object = w.CreateObject("Checkpoint");
    object.GetTransform().SetPosition({2, 0.5f, 1});
    Trigger(object, 0.4f);
    marker = &object.AddComponent<HologhoulKickBackDetector>();
    GameObject& other = w.CreateObject("Visitor");
    other.GetTransform().SetPosition({2, 0, 1});
    Trigger(other, 0.2f);
  });
  StepFrames(2);
  EXPECT_TRUE(probe->checkpoints.empty()) << "only Daroraraz registers";
  PlaceHer({2.1f, 0, 1});
  StepFrames(2);
  ASSERT_EQ(probe->checkpoints.size(), 1u);
  EXPECT_EQ(probe->checkpoints[0], Vector3(2, 0.5f, 1)) << "the marker's own position";
  PlaceHer(AWAY);
  // Called directly while she is far away, it registers the position again without any contact.
  marker->SetCheckpointOnLoad();
  EXPECT_EQ(probe->checkpoints.size(), 2u);
}

TEST_F(HologhoulTest, TheControllerSetsTheWalksWhileItRunsAndAfterItStops) {
  struct Case {
    InputMethod method;
    float ghoulScale;
  };
  for (const Case& c : {Case{InputMethod::KeyboardOrController, 0.8f}, Case{InputMethod::MouseAndKeyboard, 1.3f},
                        Case{InputMethod::TouchScreen, 1.3f}}) {
    SCOPED_TRACE(InputMethodName(c.method));
    NewWorld();
    fw().Settings().inputMethod = c.method;
    // The value 0.5 differs from both 1.0 and 0.9, so the checks can tell a fixed setting from a
    // restored one. It is set before the level is built, so the controller finds it when it
    // starts.
    fw().Settings().destinationAccuracy = 0.5f;
    Build([&](World& w) {
      ghoul = &AddGhoul(w, "Hologhoul", {0, 0, 0});
      // Starting from 1.3 shows which input method changes the scale: keyboard or controller
      // brings it to 0.8, the other two leave it alone.
      ghoul->hologhoul->walkSpeedScale = 1.3f;
    });
    EXPECT_EQ(fw().Settings().destinationAccuracy, 1.0f);
    EXPECT_EQ(ghoul->hologhoul->walkSpeedScale, c.ghoulScale);
    ASSERT_EQ(controller->hologhouls.size(), 1u);
    controller->SetEnabled(false);
    EXPECT_EQ(fw().Settings().destinationAccuracy, 0.9f) << "not the value it had before";
  }
}

TEST_F(HologhoulTest, ALoadedSaveMakesEverySpawnPointCollectableAgain) {
  BuildLevel();
  Collect(*spawnA);
  Collect(*spawnB);
  ASSERT_FALSE(spawnA->toBePickedUp);
  // Raising the event by hand stands for a finished load; no save is read.
  fw().Events().FinishLoading.Invoke();
  EXPECT_TRUE(spawnA->toBePickedUp);
  EXPECT_TRUE(spawnB->toBePickedUp);
  // Gone with the controller: a load after it was destroyed reaches nobody.
  world().Destroy(controller->GetGameObject());
  StepFrames(1);
  // The first load made this shield collectable again, so it is collected once more. Its flag is
  // then false, and a controller still listening would turn it back to true.
  Collect(*spawnA);
  fw().Events().FinishLoading.Invoke();
  EXPECT_FALSE(spawnA->toBePickedUp);
}

}  // namespace
}  // namespace quillow
