#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/World.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

// Writes every callback it receives into a shared journal, tagged with its name.
class Recorder : public Behaviour {
 public:
  Recorder(std::vector<std::string>& journal, std::string tag) : journal_(journal), tag_(std::move(tag)) {}
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    ++updates;
    if (logUpdates) Note("Update");
  }
  void LateUpdate() override {
    if (logUpdates) Note("LateUpdate");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  int updates = 0;
  bool logUpdates = false;

 private:
  void Note(const char* what) { journal_.push_back(tag_ + "." + what); }
  std::vector<std::string>& journal_;
  std::string tag_;
};

class LifecycleTest : public testing::WorldFixture {
 protected:
  std::vector<std::string> journal;
};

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

TEST_F(LifecycleTest, ObjectsCreatedAtRunTimeWakeAtOnceAndStartNextFrame) {
  struct Spawner : Behaviour {
    std::vector<std::string>* journal = nullptr;
    bool spawned = false;
    void Update() override {
      if (spawned) return;
      spawned = true;
      journal->push_back("spawn");
      auto& r = GetWorld().CreateObject("Late").AddComponent<Recorder>(*journal, "Late");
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
                   child.AddComponent<PositionReader>().seen = &seenPosition;
                   child.GetTransform().SetLocalPosition({1, 0, 0});
                   return root;
                 }};
  LoadScene("Room", [](World&) {});
  auto& parent = world().CreateObject("Board");
  parent.GetTransform().SetPosition({10, 0, 0});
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
  EXPECT_TRUE(child->GetGameObject().ActiveSelf());
  EXPECT_FALSE(child->IsActiveAndEnabled());
  const int updatesBefore = child->updates;
  StepFrames(3);
  EXPECT_EQ(child->updates, updatesBefore);
  parent->SetActive(true);
  StepFrames(1);
  EXPECT_EQ(child->updates, updatesBefore + 1);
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
    w.CreateObject("Bad").AddComponent<Thrower>();
    after = &w.CreateObject("Good").AddComponent<Recorder>(journal, "Good");
  });
  StepFrames(2);
  EXPECT_EQ(after->updates, 2);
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
  EXPECT_EQ(journal, (std::vector<std::string>{"Drop.OnDisable", "Drop.OnDestroy"}));
  const int updates = survivor->updates;
  StepFrames(1);
  EXPECT_EQ(survivor->updates, updates + 1);
  EXPECT_FALSE(world().LoadSceneNow("Nowhere"));
  EXPECT_TRUE(LogContains("Nowhere"));
}

TEST_F(LifecycleTest, NamedMessagesReachTheObjectAndItsActiveChildren) {
  struct Listener : Behaviour {
    std::vector<std::string>* heard = nullptr;
    void Awake() override {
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
  EXPECT_TRUE(root->BroadcastMessage("ShowShield", 3));
  EXPECT_EQ(heard, (std::vector<std::string>{"Player:3", "Shield:3"}));
  heard.clear();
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
  EXPECT_EQ(world().FindObjectsOfType<Recorder>().size(), 1u);
  EXPECT_EQ(world().FindObjectsOfType<Recorder>(true).size(), 2u);
}

// Runs the given reaction from one of its callbacks, once.
class Reactor : public Behaviour {
 public:
  std::function<void(Reactor&)> onEnable;
  std::function<void(Reactor&)> onDisable;
  std::function<void(Reactor&)> onDestroy;
  void OnEnable() override { Fire(onEnable); }
  void OnDisable() override { Fire(onDisable); }
  void OnDestroy() override { Fire(onDestroy); }

 private:
  static void Fire(std::function<void(Reactor&)>& reaction, Reactor& self) {
    if (!reaction) return;
    auto once = std::exchange(reaction, nullptr);
    once(self);
  }
  void Fire(std::function<void(Reactor&)>& reaction) { Fire(reaction, *this); }
};

TEST_F(LifecycleTest, ActivationChangedFromInsideAnEnableOrDisableCallbackLeavesEveryComponentInStep) {
  // The reacting component sits first, so the components after it are reached only after the
  // object's state has been turned around under their feet.
  enum class Trigger { Activate, Deactivate };
  enum class Target { Self, Parent };
  struct Case {
    const char* name;
    Trigger trigger;
    Target target;
  };
  const Case cases[] = {
      {"OnEnable deactivates its own object", Trigger::Activate, Target::Self},
      {"OnEnable deactivates the parent", Trigger::Activate, Target::Parent},
      {"OnDisable reactivates its own object", Trigger::Deactivate, Target::Self},
      {"OnDisable reactivates the parent", Trigger::Deactivate, Target::Parent},
  };
  for (const Case& c : cases) {
    NewWorld();
    journal.clear();
    GameObject* parent = nullptr;
    GameObject* object = nullptr;
    Reactor* reactor = nullptr;
    Recorder* sibling = nullptr;
    LoadScene("Room", [&](World& w) {
      parent = &w.CreateObject("Parent");
      object = &w.CreateObject("Object", &parent->GetTransform());
      reactor = &object->AddComponent<Reactor>();
      sibling = &object->AddComponent<Recorder>(journal, "Sibling");
    });
    StepFrames(1);
    GameObject* toggled = c.target == Target::Self ? object : parent;
    if (c.trigger == Trigger::Activate) {
      toggled->SetActive(false);
      reactor->onEnable = [toggled](Reactor&) { toggled->SetActive(false); };
      toggled->SetActive(true);
    } else {
      reactor->onDisable = [toggled](Reactor&) { toggled->SetActive(true); };
      toggled->SetActive(false);
    }
    const bool active = object->ActiveInHierarchy();
    EXPECT_EQ(active, c.trigger == Trigger::Deactivate) << c.name;
    EXPECT_EQ(reactor->IsActiveAndEnabled(), active) << c.name;
    EXPECT_EQ(sibling->IsActiveAndEnabled(), active) << c.name;
    const int updates = sibling->updates;
    StepFrames(2);
    EXPECT_EQ(sibling->updates, updates + (active ? 2 : 0)) << c.name;
  }
}

TEST_F(LifecycleTest, WhatRemovalCallbacksHangUnderOrTakeFromADyingObjectGoesWithIt) {
  // Callbacks of a dying object may create objects under it, add components to it, or move
  // objects into or out of its subtree. Whatever is under it once they are done goes with it,
  // and whatever already went through its callbacks is taken from its new parent.
  enum class Move { CreateChild, AddComponent, AdoptSurvivor, ChildEscapes };
  struct Case {
    const char* name;
    Move move;
    bool inOnDisable;
  };
  const Case cases[] = {
      {"OnDisable creates a child", Move::CreateChild, true},
      {"OnDestroy creates a child", Move::CreateChild, false},
      {"OnDestroy adds a component", Move::AddComponent, false},
      {"OnDestroy adopts a survivor", Move::AdoptSurvivor, false},
      {"a child escapes in its OnDestroy", Move::ChildEscapes, false},
  };
  for (const Case& c : cases) {
    NewWorld();
    journal.clear();
    GameObject* dying = nullptr;
    GameObject* survivor = nullptr;
    Reactor* reactor = nullptr;
    LoadScene("Room", [&](World& w) {
      dying = &w.CreateObject("Dying");
      survivor = &w.CreateObject("Survivor");
      GameObject& holder = c.move == Move::ChildEscapes ? w.CreateObject("Child", &dying->GetTransform()) : *dying;
      reactor = &holder.AddComponent<Reactor>();
    });
    StepFrames(1);
    std::vector<std::string>& log = journal;
    auto react = [&, c](Reactor& self) {
      World& w = self.GetWorld();
      switch (c.move) {
        case Move::CreateChild:
          w.CreateObject("Late", &self.GetTransform()).AddComponent<Recorder>(log, "Late");
          break;
        case Move::AddComponent:
          self.GetGameObject().AddComponent<Recorder>(log, "Late");
          break;
        case Move::AdoptSurvivor:
          survivor->GetTransform().SetParent(&self.GetTransform());
          break;
        case Move::ChildEscapes:
          self.GetTransform().SetParent(&survivor->GetTransform());
          break;
      }
    };
    (c.inOnDisable ? reactor->onDisable : reactor->onDestroy) = react;
    Ref<GameObject> survivorRef = survivor;
    world().Destroy(*dying);
    StepFrames(2);
    EXPECT_EQ(world().FindIncludingInactive("Dying"), nullptr) << c.name;
    EXPECT_EQ(world().FindIncludingInactive("Late"), nullptr) << c.name;
    EXPECT_EQ(world().FindIncludingInactive("Child"), nullptr) << c.name;
    if (c.move == Move::CreateChild || c.move == Move::AddComponent) {
      EXPECT_EQ(journal, (std::vector<std::string>{"Late.Awake", "Late.OnEnable", "Late.OnDisable", "Late.OnDestroy"}))
          << c.name;
    }
    if (c.move == Move::AdoptSurvivor) {
      EXPECT_FALSE(survivorRef) << c.name;
    } else {
      ASSERT_TRUE(survivorRef) << c.name;
      EXPECT_EQ(survivorRef->GetTransform().ChildCount(), 0) << c.name;
    }
  }
}

TEST_F(LifecycleTest, ASceneLoadAskedForWhileAnotherIsUnderWayComesAfterIt) {
  // The request comes from a destroy callback of the old scene, or from the new scene's builder.
  enum class From { Teardown, Builder };
  for (From from : {From::Teardown, From::Builder}) {
    NewWorld();
    std::vector<std::string> built;
    world().RegisterScene("Menu", [&](World&) { built.push_back("Menu"); });
    world().RegisterScene("Second", [&](World& w) {
      built.push_back("Second");
      if (from == From::Builder) w.LoadScene("Menu");
    });
    std::vector<std::string> loaded;
    auto subscription = world().SceneLoaded.Subscribe([&](const std::string& name) { loaded.push_back(name); });
    LoadScene("First", [&](World& w) {
      auto& r = w.CreateObject("Leaving").AddComponent<Reactor>();
      if (from == From::Teardown) r.onDestroy = [](Reactor& self) { self.GetWorld().LoadScene("Menu"); };
    });
    world().LoadScene("Second");
    StepFrames(1);
    EXPECT_EQ(world().ActiveSceneName(), "Second");
    StepFrames(2);
    EXPECT_EQ(built, (std::vector<std::string>{"Second", "Menu"}));
    EXPECT_EQ(loaded, (std::vector<std::string>{"First", "Second", "Menu"}));
    EXPECT_EQ(world().ActiveSceneName(), "Menu");
  }
}

TEST_F(LifecycleTest, AnAwakeObjectBroughtBackDuringABuildIsEnabledWhenTheBuildEnds) {
  // A scene's builder shows a survivor hidden in the last scene; a template's builder takes an
  // existing object out from under a hidden parent.
  enum class Build { SceneShowsSurvivor, TemplateTakesHiddenChild };
  for (Build build : {Build::SceneShowsSurvivor, Build::TemplateTakesHiddenChild}) {
    NewWorld();
    journal.clear();
    GameObject* hud = nullptr;
    GameObject* shelf = nullptr;
    Recorder* recorder = nullptr;
    LoadScene("First", [&](World& w) {
      shelf = &w.CreateObject("Shelf");
      w.DontDestroyOnLoad(*shelf);
      hud = &w.CreateObject("Hud", build == Build::TemplateTakesHiddenChild ? &shelf->GetTransform() : nullptr);
      if (build == Build::SceneShowsSurvivor) w.DontDestroyOnLoad(*hud);
      recorder = &hud->AddComponent<Recorder>(journal, "Hud");
    });
    StepFrames(1);
    (build == Build::SceneShowsSurvivor ? hud : shelf)->SetActive(false);
    journal.clear();
    if (build == Build::SceneShowsSurvivor) {
      world().RegisterScene("Second", [&](World&) { hud->SetActive(true); });
      world().LoadSceneNow("Second");
    } else {
      Template frame{"Frame", [&](World& w) -> GameObject& {
                       auto& root = w.CreateObject("Frame");
                       hud->GetTransform().SetParent(&root.GetTransform());
                       return root;
                     }};
      world().Instantiate(frame, {0, 0, 0}, Quaternion(1, 0, 0, 0));
    }
    EXPECT_TRUE(hud->ActiveInHierarchy());
    EXPECT_TRUE(recorder->IsActiveAndEnabled());
    EXPECT_EQ(journal, (std::vector<std::string>{"Hud.OnEnable"}));
    const int updates = recorder->updates;
    StepFrames(1);
    EXPECT_EQ(recorder->updates, updates + 1);
  }
}

TEST_F(LifecycleTest, AnImmediateSceneLoadAskedForDuringAFrameOrABuildWaitsForTheFrameToEnd) {
  // Replacing the scene there would free the caller and the objects the frame is walking over.
  struct Loader : Behaviour {
    bool go = false;
    bool* answer = nullptr;
    void Update() override {
      if (!std::exchange(go, false)) return;
      *answer = GetWorld().LoadSceneNow("Second");
    }
  };
  enum class From { Update, Builder };
  for (From from : {From::Update, From::Builder}) {
    NewWorld();
    std::vector<std::string> loaded;
    auto subscription = world().SceneLoaded.Subscribe([&](const std::string& name) { loaded.push_back(name); });
    world().RegisterScene("Second", [](World& w) { w.CreateObject("SecondRoomThing"); });
    Loader* loader = nullptr;
    Recorder* after = nullptr;
    LoadScene("First", [&](World& w) {
      loader = &w.CreateObject("Loader").AddComponent<Loader>();
      after = &w.CreateObject("After").AddComponent<Recorder>(journal, "After");
      if (from == From::Builder) w.LoadSceneNow("Second");
    });
    EXPECT_EQ(world().ActiveSceneName(), "First");
    StepFrames(1);
    if (from == From::Update) {
      bool answer = false;
      loader->go = true;
      loader->answer = &answer;
      after->logUpdates = true;
      journal.clear();
      StepFrames(1);
      EXPECT_TRUE(answer);
      // The rest of the frame ran before the scene went.
      EXPECT_EQ(journal,
                (std::vector<std::string>{"After.Update", "After.LateUpdate", "After.OnDisable", "After.OnDestroy"}));
    }
    EXPECT_EQ(world().ActiveSceneName(), "Second");
    EXPECT_NE(world().Find("SecondRoomThing"), nullptr);
    EXPECT_EQ(loaded, (std::vector<std::string>{"First", "Second"}));
  }
}

TEST_F(LifecycleTest, ObjectsMadeByDestroyCallbacksWhileAScenesObjectsGoAreRemovedToo) {
  // A leaving object spawns an effect from OnDestroy while the scene is replaced or the run ends.
  enum class Ending { SceneChange, RunEnds };
  for (Ending ending : {Ending::SceneChange, Ending::RunEnds}) {
    NewWorld();
    journal.clear();
    world().RegisterScene("Second", [](World&) {});
    LoadScene("First", [&](World& w) {
      w.CreateObject("Leaving").AddComponent<Reactor>().onDestroy = [this](Reactor& self) {
        self.GetWorld().CreateObject("Smoke").AddComponent<Recorder>(journal, "Smoke");
      };
    });
    StepFrames(1);
    if (ending == Ending::SceneChange) {
      world().LoadSceneNow("Second");
      EXPECT_EQ(world().FindIncludingInactive("Smoke"), nullptr);
    } else {
      NewWorld();
    }
    EXPECT_EQ(journal,
              (std::vector<std::string>{"Smoke.Awake", "Smoke.OnEnable", "Smoke.OnDisable", "Smoke.OnDestroy"}))
        << (ending == Ending::SceneChange ? "scene change" : "run ends");
  }
}

TEST_F(LifecycleTest, AFailingSceneLoadedHandlerIsLoggedAndTheFrameGoesOn) {
  for (bool atFrameEnd : {true, false}) {
    NewWorld();
    int frameEnds = 0;
    world().AddFrameHook(FramePhase::FrameEnd, [&] { ++frameEnds; });
    world().RegisterScene("Second", [](World& w) { w.CreateObject("SecondRoomThing"); });
    LoadScene("First", [](World&) {});
    auto subscription =
        world().SceneLoaded.Subscribe([](const std::string&) { throw std::runtime_error("menu missing"); });
    if (atFrameEnd) {
      world().LoadScene("Second");
      EXPECT_NO_THROW(StepFrames(1));
      EXPECT_EQ(frameEnds, 1);
      EXPECT_FALSE(world().InFrame());
    } else {
      bool loaded = false;
      EXPECT_NO_THROW(loaded = world().LoadSceneNow("Second"));
      EXPECT_TRUE(loaded);
    }
    EXPECT_TRUE(LogContains("menu missing"));
    EXPECT_NE(world().Find("SecondRoomThing"), nullptr);
  }
}

// Static game state reaches its run through World::Current(); when runs that live side by side
// end in any order, what is left must be a run that is still alive, never one that has ended.
TEST(CurrentWorldTest, EndingARunLeavesALiveRunCurrent) {
  struct SomeStatics {
    int value = 0;
  };
  struct Case {
    const char* label;
    std::vector<int> endOrder;  // indexes of the three runs, made 0, 1, 2, in the order they end
  };
  const Case cases[] = {
      {"newest first", {2, 1, 0}},
      {"oldest first", {0, 1, 2}},
      {"middle, oldest, newest", {1, 0, 2}},
      {"oldest, newest, middle", {0, 2, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ASSERT_EQ(World::CurrentOrNull(), nullptr);
    std::vector<std::unique_ptr<World>> runs;
    for (int i = 0; i < 3; ++i) {
      runs.push_back(std::make_unique<World>());
      runs.back()->Get<SomeStatics>().value = i + 1;
    }
    std::vector<int> alive{0, 1, 2};
    for (int index : c.endOrder) {
      runs[static_cast<std::size_t>(index)].reset();
      std::erase(alive, index);
      if (alive.empty()) {
        EXPECT_EQ(World::CurrentOrNull(), nullptr);
        continue;
      }
      // The newest run still alive answers the static queries.
      const int newest = alive.back();
      ASSERT_EQ(World::CurrentOrNull(), runs[static_cast<std::size_t>(newest)].get());
      EXPECT_EQ(World::Current().Get<SomeStatics>().value, newest + 1);
    }
  }
}

TEST(CurrentWorldTest, EndingAnotherRunKeepsTheRunMadeCurrent) {
  auto first = std::make_unique<World>();
  auto second = std::make_unique<World>();
  auto third = std::make_unique<World>();
  first->MakeCurrent();
  third.reset();
  EXPECT_EQ(World::CurrentOrNull(), first.get());
  second.reset();
  EXPECT_EQ(World::CurrentOrNull(), first.get());
  first.reset();
  EXPECT_EQ(World::CurrentOrNull(), nullptr);
}

TEST_F(LifecycleTest, AnObjectHungUnderOneThatWentEarlierInTheSameRemovalGoesToo) {
  // Both go in one frame; the panel is handled first, and the controller's OnDestroy still finds
  // it through its reference (nothing is freed until the removal is over) and hangs a child there.
  for (bool reparent : {false, true}) {
    NewWorld();
    GameObject* panel = nullptr;
    GameObject* controller = nullptr;
    GameObject* bystander = nullptr;
    LoadScene("Room", [&](World& w) {
      panel = &w.CreateObject("Panel");
      controller = &w.CreateObject("Controller");
      bystander = &w.CreateObject("Bystander");
    });
    Ref<GameObject> panelRef = panel;
    controller->AddComponent<Reactor>().onDestroy = [=](Reactor& self) {
      if (!panelRef) return;
      if (reparent) bystander->GetTransform().SetParent(&panelRef->GetTransform());
      else self.GetWorld().CreateObject("Late", &panelRef->GetTransform());
    };
    world().Destroy(*panel);
    world().Destroy(*controller);
    StepFrames(2);
    EXPECT_FALSE(panelRef);
    EXPECT_EQ(world().FindIncludingInactive(reparent ? "Bystander" : "Late"), nullptr) << reparent;
  }
}

}  // namespace
}  // namespace quillow
