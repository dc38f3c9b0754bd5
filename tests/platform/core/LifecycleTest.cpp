// The engine's lifecycle: waking, starting, deactivating, destroying, scene loads, messages and finding objects.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tests/platform/core/LifecycleTestSupport.h"

namespace quillow {
namespace {

using testing::LifecycleTest;
using testing::Recorder;

// The builder runs to its end before anything wakes, so "built" leads the journal. Awake and
// OnEnable then come as a pair for each object, A's before B's, whereas Start, Update and
// LateUpdate each go through both objects before the next phase begins.
TEST_F(LifecycleTest, SceneObjectsWakeAfterTheBuildAndStartBeforeTheirFirstUpdate) {
  bool awakeSawField = false;
  struct FieldReader : Behaviour {
    bool* seen = nullptr;
    int field = 0;
    void Awake() override { *seen = field == 7; }
  };
  LoadScene("Room", [&](World& w) {
    auto& a = w.CreateObject("A").AddComponent<Recorder>(journal, "A");
    a.logUpdates = true;
    auto& b = w.CreateObject("B").AddComponent<Recorder>(journal, "B");
    b.logUpdates = true;
    auto& reader = w.CreateObject("C").AddComponent<FieldReader>();
    reader.seen = &awakeSawField;
    reader.field = 7;  // set after AddComponent, as a scene's settings are
    journal.push_back("built");
  });
  EXPECT_TRUE(awakeSawField);
  StepFrames(1);
  const std::vector<std::string> expected{"built",   "A.Awake",  "A.OnEnable", "B.Awake",      "B.OnEnable",  "A.Start",
                                          "B.Start", "A.Update", "B.Update",   "A.LateUpdate", "B.LateUpdate"};
  EXPECT_EQ(journal, expected);
}

// "Late.Awake" and "Late.OnEnable" must fall between "spawn" and "spawned", which puts them inside
// the creating calls. Start waits for the second frame, where it precedes the first Update.
TEST_F(LifecycleTest, ObjectsCreatedAtRunTimeWakeAtOnceAndStartNextFrame) {
  struct Spawner : Behaviour {
    std::vector<std::string>* journal = nullptr;
    bool spawned = false;
    void Update() override {
      if (spawned) return;
      spawned = true;
      journal->push_back("spawn");
      auto& r = GetWorld().CreateObject("Late").AddComponent<Recorder>(*journal, "Late");
      // Switched on within the spawning frame, so a LateUpdate delivered to the new object in that
      // same frame would show up ahead of Late.Start and fail the comparison.
      r.logUpdates = true;
      journal->push_back("spawned");
    }
  };
  LoadScene("Room", [&](World& w) { w.CreateObject("Spawner").AddComponent<Spawner>().journal = &journal; });
  StepFrames(2);
  const std::vector<std::string> expected{"spawn",      "Late.Awake",  "Late.OnEnable",  "spawned",
                                          "Late.Start", "Late.Update", "Late.LateUpdate"};
  EXPECT_EQ(journal, expected);
}

TEST_F(LifecycleTest, TemplatesWakeTheWholeHierarchyAfterPlacement) {
  Vector3 seenPosition{};
  struct PositionReader : Behaviour {
    Vector3* seen = nullptr;
    void Awake() override { *seen = GetTransform().Position(); }
  };
  Template piece{"Piece", [&](World& w) -> GameObject& {
                   auto& root = w.CreateObject("Piece");
                   auto& child = w.CreateObject("Glow", &root.GetTransform());
                   // The child gets its offset only on the next line, so an Awake run from
                   // AddComponent would record a position without it.
                   child.AddComponent<PositionReader>().seen = &seenPosition;
                   child.GetTransform().SetLocalPosition({1, 0, 0});
                   return root;
                 }};
  LoadScene("Room", [](World&) {});
  auto& parent = world().CreateObject("Board");
  parent.GetTransform().SetPosition({10, 0, 0});
  // The position is a world position even though a parent is passed: the root ends at (5, 5, 0),
  // not at (15, 5, 0) with the parent's (10, 0, 0) added. The child's local (1, 0, 0) then gives
  // the (6, 5, 0) its Awake must see.
  GameObject& made = world().Instantiate(piece, {5, 5, 0}, Quaternion(1, 0, 0, 0), &parent.GetTransform());
  EXPECT_EQ(made.Parent(), &parent);
  EXPECT_TRUE(VectorsEqual(made.GetTransform().Position(), {5, 5, 0}));
  EXPECT_TRUE(VectorsEqual(seenPosition, {6, 5, 0}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheChildrensBehaviours) {
  Recorder* child = nullptr;
  GameObject* parent = nullptr;
  LoadScene("Room", [&](World& w) {
    parent = &w.CreateObject("Parent");
    child = &w.CreateObject("Child", &parent->GetTransform()).AddComponent<Recorder>(journal, "Child");
  });
  StepFrames(1);
  journal.clear();
  parent->SetActive(false);
  EXPECT_FALSE(child->GetGameObject().ActiveInHierarchy());
  // Only the parent's own flag was cleared. The child keeps its flag and is inactive purely
  // through the hierarchy, which is why reactivating the parent is enough to bring it back.
  EXPECT_TRUE(child->GetGameObject().ActiveSelf());
  EXPECT_FALSE(child->IsActiveAndEnabled());
  const int updatesBefore = child->updates;
  StepFrames(3);
  EXPECT_EQ(child->updates, updatesBefore);
  parent->SetActive(true);
  StepFrames(1);
  EXPECT_EQ(child->updates, updatesBefore + 1);
  // A second Awake or Start would appear here, so the pair also shows that reactivation repeats
  // neither.
  EXPECT_EQ(journal, (std::vector<std::string>{"Child.OnDisable", "Child.OnEnable"}));
}

TEST_F(LifecycleTest, ComponentsOnInactiveObjectsWakeWhenFirstActivated) {
  GameObject* hidden = nullptr;
  LoadScene("Room", [&](World& w) {
    hidden = &w.CreateObject("Hidden");
    hidden->SetActive(false);
    hidden->AddComponent<Recorder>(journal, "H");
  });
  StepFrames(2);
  EXPECT_TRUE(journal.empty());
  hidden->SetActive(true);
  StepFrames(1);
  // The two frames stepped while the object was hidden do not use up Start: it still comes, after
  // Awake and OnEnable, once the object is active.
  EXPECT_EQ(journal, (std::vector<std::string>{"H.Awake", "H.OnEnable", "H.Start"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameThenDisablesThenDestroys) {
  struct Destroyer : Behaviour {
    GameObject* victim = nullptr;
    bool victimStillThereAfterCall = false;
    void Update() override {
      if (!victim) return;
      GetWorld().Destroy(*victim);
      victimStillThereAfterCall = GetWorld().Find("Victim") == nullptr ? false : true;
      // Cleared because the object is gone after this frame and the pointer would dangle at the
      // next Update.
      victim = nullptr;
    }
  };
  Recorder* victim = nullptr;
  Destroyer* destroyer = nullptr;
  LoadScene("Room", [&](World& w) {
    destroyer = &w.CreateObject("Destroyer").AddComponent<Destroyer>();
    auto& v = w.CreateObject("Victim");
    w.CreateObject("VictimChild", &v.GetTransform()).AddComponent<Recorder>(journal, "Child");
    victim = &v.AddComponent<Recorder>(journal, "Victim");
  });
  StepFrames(1);
  Ref<Recorder> ref = victim;
  Ref<GameObject> objectRef = &victim->GetGameObject();
  journal.clear();
  destroyer->victim = &victim->GetGameObject();
  StepFrames(1);
  EXPECT_TRUE(destroyer->victimStillThereAfterCall);
  // The whole subtree is disabled before any part of it gets OnDestroy, and the parent precedes
  // the child in both passes, although the child's Recorder was added first.
  EXPECT_EQ(journal,
            (std::vector<std::string>{"Victim.OnDisable", "Child.OnDisable", "Victim.OnDestroy", "Child.OnDestroy"}));
  EXPECT_FALSE(ref);
  EXPECT_EQ(ref.Get(), nullptr);
  EXPECT_FALSE(objectRef);
  EXPECT_EQ(world().FindIncludingInactive("VictimChild"), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsGameSeconds) {
  GameObject* effect = nullptr;
  LoadScene("Room", [&](World& w) { effect = &w.CreateObject("Effect"); });
  Ref<GameObject> ref = effect;
  world().Destroy(*effect, 0.5f);
  // 0.4 s falls short of the 0.5 s delay and 0.2 s more makes 0.6 s, so neither check sits on the
  // exact due time.
  StepSeconds(0.4);
  EXPECT_TRUE(ref);
  StepSeconds(0.2);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, AnErrorInUpdateIsLoggedAndTheFrameGoesOn) {
  struct Thrower : Behaviour {
    void Update() override { throw std::runtime_error("boom"); }
  };
  Recorder* after = nullptr;
  LoadScene("Room", [&](World& w) {
    // Created ahead of "Good", so that the exception is thrown before the other behaviour has had
    // its turn in the frame.
    w.CreateObject("Bad").AddComponent<Thrower>();
    after = &w.CreateObject("Good").AddComponent<Recorder>(journal, "Good");
  });
  StepFrames(2);
  EXPECT_EQ(after->updates, 2);
  // One entry for each of the two frames: a behaviour that throws goes on being updated.
  EXPECT_EQ(LogCount("boom"), 2u);
}

TEST_F(LifecycleTest, SceneLoadKeepsSurvivorsAndDropsTheRest) {
  world().RegisterScene("Second", [](World& w) { w.CreateObject("SecondRoomThing"); });
  std::vector<std::string> loaded;
  auto subscription = world().SceneLoaded.Subscribe([&](const std::string& name) { loaded.push_back(name); });
  Recorder* survivor = nullptr;
  LoadScene("First", [&](World& w) {
    auto& keep = w.CreateObject("InputModule");
    survivor = &keep.AddComponent<Recorder>(journal, "Keep");
    w.DontDestroyOnLoad(keep);
    w.CreateObject("FirstRoomThing").AddComponent<Recorder>(journal, "Drop");
  });
  StepFrames(1);
  journal.clear();
  world().LoadScene("Second");
  EXPECT_EQ(world().ActiveSceneName(), "First");  // applied at the end of the frame
  StepFrames(1);
  EXPECT_EQ(world().ActiveSceneName(), "Second");
  EXPECT_EQ(loaded, (std::vector<std::string>{"First", "Second"}));
  EXPECT_NE(world().Find("InputModule"), nullptr);
  EXPECT_NE(world().Find("SecondRoomThing"), nullptr);
  EXPECT_EQ(world().Find("FirstRoomThing"), nullptr);
  // There is no "Keep" entry, so the survivor goes through the load without being disabled,
  // destroyed or woken again.
  EXPECT_EQ(journal, (std::vector<std::string>{"Drop.OnDisable", "Drop.OnDestroy"}));
  const int updates = survivor->updates;
  StepFrames(1);
  EXPECT_EQ(survivor->updates, updates + 1);
  // An unregistered name makes the load return false and puts the name in the log.
  EXPECT_FALSE(world().LoadSceneNow("Nowhere"));
  EXPECT_TRUE(LogContains("Nowhere"));
}

TEST_F(LifecycleTest, NamedMessagesReachTheObjectAndItsActiveChildren) {
  struct Listener : Behaviour {
    std::vector<std::string>* heard = nullptr;
    void Awake() override {
      // The handler exists only once Awake has run. The any_cast needs the exact type: an argument
      // that is not an int would throw std::bad_any_cast.
      ReceiveMessage("ShowShield", [this](const std::any& arg) {
        heard->push_back(Name() + ":" + std::to_string(std::any_cast<int>(arg)));
      });
    }
  };
  std::vector<std::string> heard;
  GameObject* root = nullptr;
  LoadScene("Room", [&](World& w) {
    root = &w.CreateObject("Player");
    root->AddComponent<Listener>().heard = &heard;
    auto& child = w.CreateObject("Shield", &root->GetTransform());
    child.AddComponent<Listener>().heard = &heard;
    auto& hidden = w.CreateObject("Hidden", &root->GetTransform());
    hidden.AddComponent<Listener>().heard = &heard;
    hidden.SetActive(false);
    w.CreateObject("Elsewhere").AddComponent<Listener>().heard = &heard;
  });
  // "Hidden" is left out as inactive and "Elsewhere" as lying outside the subtree. The result
  // tells whether a listener was reached, hence the false for "NobodyListens" below.
  EXPECT_TRUE(root->BroadcastMessage("ShowShield", 3));
  EXPECT_EQ(heard, (std::vector<std::string>{"Player:3", "Shield:3"}));
  heard.clear();
  // SendMessage stops at the object itself: "Shield" is active and listening but hears nothing.
  EXPECT_TRUE(root->SendMessage("ShowShield", 4));
  EXPECT_EQ(heard, (std::vector<std::string>{"Player:4"}));
  EXPECT_FALSE(root->BroadcastMessage("NobodyListens"));
}

TEST_F(LifecycleTest, FindByNamePathAndType) {
  LoadScene("Room", [&](World& w) {
    auto& menu = w.CreateObject("Canvas");
    w.CreateObject("BugReportToggle", &menu.GetTransform()).AddComponent<Recorder>(journal, "T");
    auto& off = w.CreateObject("Off");
    off.AddComponent<Recorder>(journal, "Off");
    off.SetActive(false);
  });
  EXPECT_NE(world().Find("Canvas/BugReportToggle"), nullptr);
  EXPECT_NE(world().Find("BugReportToggle"), nullptr);
  EXPECT_EQ(world().Find("Off"), nullptr);
  EXPECT_NE(world().FindIncludingInactive("Off"), nullptr);
  // Two Recorders exist, "T" and "Off"; the one on the inactive object is counted only when true
  // is passed.
  EXPECT_EQ(world().FindObjectsOfType<Recorder>().size(), 1u);
  EXPECT_EQ(world().FindObjectsOfType<Recorder>(true).size(), 2u);
}

// Runs the given reaction from one of its callbacks, once.

}  // namespace
}  // namespace quillow
