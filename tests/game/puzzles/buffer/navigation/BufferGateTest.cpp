// Gates through the unlocker's trigger contact: the sections a gate opens, its cover's 5 s fade
// and its action list; sections that are no gate, and gates without a cover or a list. Also the
// object that keeps to the camera.
#include "tests/game/puzzles/buffer/navigation/NavigationRig.h"

#include "game/puzzles/buffer/navigation/BufferStreamFollowPlayer.h"
#include "platform/framework/actions/ActionLogLine.h"
#include "platform/tween/Ease.h"

namespace quillow {
namespace {

class BufferGateTest : public testing::NavigationRig {
 protected:
  DaroRarazBufferNavUnlockPart* gate = nullptr;
  DaroRarazBufferNavUnlockPart* beyond = nullptr;
  DaroRarazBufferNavUnlockPart* elsewhere = nullptr;
  SpriteRenderer* cover = nullptr;

  // She stands on the floor; the gate lies east of her, out of her unlocker's reach.
  void BuildGate(bool isGate, bool withCover, bool withList) {
    Build({0, 0, 0}, [=, this](World& w) {
      AddSection(w, "Floor", {-3, -3, 5, 6}, true);
      gate = &AddSection(w, "Gate", {2, -1, 1, 2}, false, isGate);
      beyond = &AddSection(w, "Beyond", {3, -3, 4, 6}, false);
      elsewhere = &AddSection(w, "Elsewhere", {-3, 5, 2, 2}, false);
      gate->attachedParts.emplace_back(beyond);
      if (withCover) {
        cover = &w.CreateObject("Cover").AddComponent<SpriteRenderer>();
        gate->OverlayToFade = cover;
      }
      if (withList) {
        ActionList& list = w.CreateObject("GateOpen").AddComponent<ActionList>();
        list.actionListType = ActionListType::RunInBackground;
        list.Add<ActionLogLine>("the gate opens");
        gate->unlockSection = &list;
      }
    });
  }
  // She walks up to the gate until her unlocker touches it.
  void WalkToTheGate() {
    ClickAt({1.7f, 0, 0});
    StepSeconds(1.0);
  }
};

TEST_F(BufferGateTest, TheUnlockerOpensAGateItsSectionsAndFadesItsCoverOverFiveSeconds) {
  BuildGate(true, true, true);
  StepSeconds(0.5);
  EXPECT_FALSE(gate->partEnabled) << "nothing opens at a distance";
  ClickAt({1.7f, 0, 0});
  for (int frame = 0; frame < 60 && !gate->partEnabled; ++frame) StepFrames(1);
  ASSERT_TRUE(gate->partEnabled) << "her unlocker touched it";
  const double opened = world().Clock().Time();
  EXPECT_TRUE(beyond->partEnabled);
  EXPECT_FALSE(elsewhere->partEnabled);
  EXPECT_EQ(LogCount("the gate opens"), 1u);

  // In-out quadratic over five seconds: slow, one half at the middle, slow again, gone.
  struct Sample {
    double at;
    float alpha;
  };
  for (const Sample& s : {Sample{1.25, 1 - EvaluateEase(Ease::InOutQuad, 0.25f)}, Sample{2.5, 0.5f},
                          Sample{3.75, 1 - EvaluateEase(Ease::InOutQuad, 0.75f)}, Sample{5.05, 0.0f}}) {
    StepSeconds(opened + s.at - world().Clock().Time());
    EXPECT_NEAR(cover->GetColor().a, s.alpha, 0.02f) << s.at;
  }
  EXPECT_NEAR(EvaluateEase(Ease::InOutQuad, 0.25f), 0.125f, 1e-6f);

  // Every touch opens it again: the list runs again.
  ClickAt({-1, 0, 0});
  StepSeconds(1.0);
  WalkToTheGate();
  EXPECT_EQ(LogCount("the gate opens"), 2u);
}

TEST_F(BufferGateTest, OnlyGatesOpenAndAGateWithoutCoverOrListOpensTheSameWay) {
  struct Case {
    const char* name;
    bool isGate, withCover, withList;
  };
  for (const Case& c : {Case{"a section that is no gate", false, true, true}, Case{"a bare gate", true, false, false},
                        Case{"a gate with a list only", true, false, true}}) {
    SCOPED_TRACE(c.name);
    NewWorld();
    BuildGate(c.isGate, c.withCover, c.withList);
    WalkToTheGate();
    EXPECT_EQ(gate->partEnabled, c.isGate);
    EXPECT_EQ(beyond->partEnabled, c.isGate) << "attached sections open only with a gate";
    if (cover) {
      EXPECT_EQ(cover->GetColor().a, 1.0f);
    }
    EXPECT_EQ(LogCount("the gate opens"), c.isGate && c.withList ? 1u : 0u);
    cover = nullptr;
  }
}

TEST_F(BufferGateTest, OnceOpenSheCanBeSentOntoTheGateAndBeyond) {
  BuildGate(true, true, false);
  ClickAt({2.5f, 0, 0});
  StepSeconds(0.5);
  EXPECT_TRUE(VectorsEqual(Her(), {0, 0, 0})) << "locked: she stays";
  WalkToTheGate();
  ClickAt({4.5f, 0, 0});
  StepSeconds(1.0);
  EXPECT_TRUE(VectorsEqual(Her(), {4.5f, 0, 0}));
}

TEST_F(BufferGateTest, TheCameraKeeperFollowsTheCameraAndLooksForThePlayerUntilFound) {
  BufferStreamFollowPlayer* keeper = nullptr;
  GameObject* camera = nullptr;
  Build({0, 0, 0}, [&](World& w) {
    camera = w.Find("Main Camera");
    GameObject& backdrop = w.CreateObject("Backdrop");
    backdrop.GetTransform().SetPosition({0, -1, 0});
    keeper = &backdrop.AddComponent<BufferStreamFollowPlayer>();
    keeper->camT = camera;
    keeper->zOffset = 0.5f;
  });
  camera->GetTransform().SetPosition({3, 10, -2});
  StepFrames(1);
  EXPECT_EQ(keeper->GetTransform().Position(), Vector3(3, -1, -1.5f));
  EXPECT_EQ(LogCount("getPt"), 0u);

  player->GetGameObject().SetActive(false);
  world().Destroy(player->GetGameObject());
  StepFrames(3);
  EXPECT_GE(LogCount("getPt"), 2u) << "every frame while she is missing";
  camera->GetTransform().SetPosition({-2, 10, 0});
  StepFrames(1);
  EXPECT_EQ(keeper->GetTransform().Position().x, 3.0f) << "and nothing else";
}

}  // namespace
}  // namespace quillow
