// The engine's lifecycle when callbacks change the world under it: activation from enable and disable callbacks,
// removal callbacks, scene loads asked for during a frame or a build, and the current run.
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
