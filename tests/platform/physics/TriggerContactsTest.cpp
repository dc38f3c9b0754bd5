/*
 * Steps small worlds frame by frame and checks which trigger enter and exit reports reach which
 * objects, at which fixed step and in what order. Recorders attached to the objects append one
 * line per report to the fixture's shared journal, and each test compares what it takes out with
 * an exact list or count. Frame length equals the fixed time step, so a frame number also tells
 * the step. Tests that check frame numbers call Mark() before stepping, because At() counts from
 * the marked frame. Walker and NextUpdate make changes from inside a frame's update, while other
 * tests make them between frames.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/physics/Physics.h"
#include "tests/platform/physics/PhysicsObjects.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

using testing::AddBox;
using testing::AddSphere;
using testing::Placement;
using testing::WorldFixture;
using Journal = std::vector<std::string>;

// Writes every contact report it receives as "frame label enter|exit other".
class ContactRecorder : public Behaviour {
 public:
  // The journal is held by reference, so all recorders of a test write to one list and the order
  // of delivery can be checked. Without a label the object's own name is written.
  ContactRecorder(Journal& journal, std::string label = {}) : journal_(journal), label_(std::move(label)) {}
  void OnTriggerEnter(Collider& other) override { Write("enter", other); }
  void OnTriggerExit(Collider& other) override { Write("exit", other); }

 private:
  void Write(const char* what, Collider& other) {
    // A line reads like "4 Zone enter Daroraraz": frame, receiver, event, other object. The frame
    // must stay first and end at the first space, since two tests cut it off there.
    journal_.push_back(std::to_string(GetWorld().Clock().FrameCount()) + " " + (label_.empty() ? Name() : label_) +
                       " " + what + " " + other.GetGameObject().Name());
  }
  Journal& journal_;
  std::string label_;
};

// Walks one unit along x in every frame's update, as a character would.
class Walker : public Behaviour {
 public:
  // The update comes after the frame's fixed step, so a move shows in the contacts one frame
  // later.
  void Update() override { GetTransform().Translate({1, 0, 0}); }
};

// Runs a step in the next update, as game code reacting to a click would.
class NextUpdate : public Behaviour {
 public:
  std::function<void()> action;
  void Update() override {
    // The action is emptied before it runs, so it runs once, and an action that sets a new one
    // does not have it wiped afterwards.
    if (auto run = std::exchange(action, nullptr)) run();
  }
};

class TriggerContactsTest : public WorldFixture {
 protected:
  TriggerContactsTest() { UseOneFixedStepPerFrame(); }
  // Reads the step length from the current world, so tests that replace the world call it again.
  void UseOneFixedStepPerFrame() { host().SetFrameSeconds(world().Config().fixedDeltaTime); }
  // The journal since the last call.
  Journal Take() { return std::exchange(journal, {}); }
  // Frame numbers in expectations are relative to now.
  std::string At(int framesAhead, const std::string& text) const {
    // With a base of 7, two frames ahead gives "9 " and then the text.
    return std::to_string(frameBase + framesAhead) + " " + text;
  }
  // Called between frames, so the very next fixed step is At(1).
  void Mark() { frameBase = world().Clock().FrameCount(); }

  template <class C>
  C& Recorded(C& collider) {
    // The word template is needed because the type of the object depends on C. The recorder sits
    // on the collider's object, not on the collider itself.
    collider.GetGameObject().template AddComponent<ContactRecorder>(journal);
    return collider;
  }

  Journal journal;
  std::int64_t frameBase = 0;
};

// The boxes reach 1 to each side and the sphere has radius 0.5, so she touches a zone while her
// centre is less than 1.5 from its middle. She stands at -1 in step 4 (enter) and at 2 in step 7,
// which is 2 from Zone (exit) but 1 from Gate (enter). In step 10 she is at 5, 2 beyond Gate's
// middle.
TEST_F(TriggerContactsTest, AWalkerEntersAndLeavesZonesFrameByFrame) {
  Recorded(AddBox(world(), "Zone", {{0, 0, 0}}, {2, 2, 2}, true));
  Recorded(AddBox(world(), "Gate", {{3, 0, 0}}, {2, 2, 2}, true));
  SphereCollider& daroraraz = Recorded(AddSphere(world(), "Daroraraz", {{-4, 0, 0}}, 0.5f));
  daroraraz.GetGameObject().AddComponent<Walker>();
  Mark();
  StepFrames(12);
  // Frame k's fixed step sees where frame k-1's update left her: x = -5 + k.
  EXPECT_EQ(Take(), (Journal{
                        At(4, "Zone enter Daroraraz"),
                        At(4, "Daroraraz enter Zone"),
                        // leaving one zone and entering the next in one step: the exit goes first
                        At(7, "Zone exit Daroraraz"),
                        At(7, "Daroraraz exit Zone"),
                        At(7, "Gate enter Daroraraz"),
                        At(7, "Daroraraz enter Gate"),
                        At(10, "Gate exit Daroraraz"),
                        At(10, "Daroraraz exit Gate"),
                    }));
}

TEST_F(TriggerContactsTest, SwitchingAColliderOffAndOnReportsTheEnterAgain) {
  SphereCollider& shield = Recorded(AddSphere(world(), "HoloShield", {{0, 0, 0}}, 1, true));
  // The action is still empty in the first frames, so those updates change nothing.
  auto& later = shield.GetGameObject().AddComponent<NextUpdate>();
  Recorded(AddSphere(world(), "Daroraraz", {{0.5f, 0, 0}}, 0.3f));
  Mark();
  // The second step finds the same overlap and must add no line, as a lasting contact is reported
  // once.
  StepFrames(2);
  EXPECT_EQ(Take(), (Journal{At(1, "HoloShield enter Daroraraz"), At(1, "Daroraraz enter HoloShield")}));

  // Off and on again within one update: she is reported as arriving anew.
  later.action = [&] {
    // No fixed step falls between the two calls, so comparing overlaps from step to step would
    // miss the switch; the exit and the fresh enter are expected all the same.
    shield.SetEnabled(false);
    shield.SetEnabled(true);
  };
  Mark();
  StepFrames(3);
  // Switched in frame 1's update, reported at frame 2's fixed step.
  EXPECT_EQ(Take(), (Journal{At(2, "HoloShield exit Daroraraz"), At(2, "Daroraraz exit HoloShield"),
                             At(2, "HoloShield enter Daroraraz"), At(2, "Daroraraz enter HoloShield")}));

  // Off for a while: the exit comes at the next fixed step, the enter once it is back on.
  shield.SetEnabled(false);
  // This switch was made between frames, so the next step is frame 1, not frame 2 as with the
  // switch made during an update.
  Mark();
  StepFrames(3);
  EXPECT_EQ(Take(), (Journal{At(1, "HoloShield exit Daroraraz"), At(1, "Daroraraz exit HoloShield")}));
  shield.SetEnabled(true);
  Mark();
  StepFrames(2);
  EXPECT_EQ(Take(), (Journal{At(1, "HoloShield enter Daroraraz"), At(1, "Daroraraz enter HoloShield")}));
}

// The centres are 0.8 apart. Radii of 1 and 0.2 reach 1.2 and touch, while 0.3 and 0.2 reach only
// 0.5. The radius is a plain field, so the step has to pick up the new value although nothing
// moved.
TEST_F(TriggerContactsTest, ShrinkingAShapeEndsTheContactAtTheNextStep) {
  SphereCollider& shield = Recorded(AddSphere(world(), "HoloShield", {{0, 0, 0}}, 1, true));
  Recorded(AddSphere(world(), "Daroraraz", {{0.8f, 0, 0}}, 0.2f));
  StepFrames(1);
  // Drops the enter lines, leaving only what the shrinking causes.
  Take();
  shield.radius = 0.3f;
  Mark();
  StepFrames(2);
  EXPECT_EQ(Take(), (Journal{At(1, "HoloShield exit Daroraraz"), At(1, "Daroraraz exit HoloShield")}));
}

// Only the survivor hears the exit, and the report can still name the destroyed object. The
// destroyed side's recorder writes nothing.
TEST_F(TriggerContactsTest, DestroyingAnObjectEndsItsContactsWithAnExitToTheOtherSide) {
  struct Case {
    const char* name;
    const char* destroyed;
    Journal expected;
  };
  const std::vector<Case> cases = {
      {"the one walking in", "Daroraraz", {"Zone exit Daroraraz"}},
      {"the trigger itself", "Zone", {"Daroraraz exit Zone"}},
  };
  for (const Case& c : cases) {
    NewWorld();
    UseOneFixedStepPerFrame();
    journal.clear();
    Recorded(AddBox(world(), "Zone", {{0, 0, 0}}, {2, 2, 2}, true));
    Recorded(AddSphere(world(), "Daroraraz", {{0, 0, 0}}, 0.5f));
    StepFrames(1);
    Take();
    world().Destroy(*world().Find(c.destroyed));
    // More steps than the exit needs, so a second exit would show up in the list.
    StepFrames(3);
    Journal seen;
    // Cuts off the frame number: "2 Zone exit Daroraraz" becomes "Zone exit Daroraraz". The case
    // thus checks who hears what, not when.
    for (const std::string& line : Take()) seen.push_back(line.substr(line.find(' ') + 1));
    EXPECT_EQ(seen, c.expected) << c.name;
  }
}

TEST_F(TriggerContactsTest, ObjectDestroyedFromItsOwnEnterReportLeavesOnceAtTheNextStep) {
  // A hologhoul reaching a shield destroys it from inside the report.
  class DestroyOnEnter : public Behaviour {
   public:
    void OnTriggerEnter(Collider& other) override {
      if (other.GetGameObject().Name() == "HoloShield") GetWorld().Destroy(other.GetGameObject());
    }
  };
  // This ghoul has no recorder, so its own enter and exit leave no line in the journal.
  AddSphere(world(), "hologhoul", {{0, 0, 0}}, 0.5f, true).GetGameObject().AddComponent<DestroyOnEnter>();
  // A second ghoul, out of reach of the first, that watches.
  AddSphere(world(), "hologhoul", {{1.2f, 0, 0}}, 0.5f, true)
      .GetGameObject()
      .AddComponent<ContactRecorder>(journal, "watcher");
  // The shield is 0.6 from each ghoul and the radii add up to 0.8, so it touches both. The ghouls
  // are 1.2 apart with a reach of 1, so they never meet.
  Recorded(AddSphere(world(), "HoloShield", {{0.6f, 0, 0}}, 0.3f));
  Mark();
  StepFrames(3);
  // The shield is still there for the rest of the step, and leaves both ghouls at the next one.
  EXPECT_EQ(Take(), (Journal{At(1, "HoloShield enter hologhoul"), At(1, "watcher enter HoloShield"),
                             At(1, "HoloShield enter hologhoul"), At(2, "watcher exit HoloShield")}));
}

TEST_F(TriggerContactsTest, DeactivatingAnObjectEndsItsContactsUntilItComesBack) {
  Recorded(AddBox(world(), "Zone", {{0, 0, 0}}, {2, 2, 2}, true));
  GameObject& player = world().CreateObject("Player");
  // She hangs under the player, so switching the player off switches her collider and recorder off
  // too.
  Recorded(AddSphere(world(), "Daroraraz", {{0, 0, 0}}, 0.5f, false, &player.GetTransform()));
  StepFrames(1);
  Take();
  player.SetActive(false);
  Mark();
  StepFrames(2);
  EXPECT_EQ(Take(), Journal{At(1, "Zone exit Daroraraz")}) << "her own components are off and hear nothing";
  player.SetActive(true);
  Mark();
  StepFrames(2);
  EXPECT_EQ(Take(), (Journal{At(1, "Zone enter Daroraraz"), At(1, "Daroraraz enter Zone")}));
}

TEST_F(TriggerContactsTest, EveryActiveEnabledComponentOfTheObjectHearsTheReport) {
  BoxCollider& zone = AddBox(world(), "Zone", {{0, 0, 0}}, {2, 2, 2}, true);
  class Thrower : public Behaviour {
   public:
    // The exception must not keep the report from the other components; it ends up in the log with
    // the object's name and the message.
    void OnTriggerEnter(Collider&) override { throw std::runtime_error("broken receiver"); }
  };
  zone.GetGameObject().AddComponent<Thrower>();
  zone.GetGameObject().AddComponent<ContactRecorder>(journal, "listening");
  zone.GetGameObject().AddComponent<ContactRecorder>(journal, "switched off").SetEnabled(false);
  // She carries no recorder, so one line is all the journal may hold.
  AddSphere(world(), "Daroraraz", {{0, 0, 0}}, 0.5f);
  Mark();
  StepFrames(1);
  EXPECT_EQ(Take(), Journal{At(1, "listening enter Daroraraz")});
  EXPECT_TRUE(LogContains("OnTriggerEnter of a component on Zone failed: broken receiver"));
}

// In each case the shapes overlap from the start, so only the trigger flags, the owning objects
// and the enabled state decide. Where both sides hear a report, the object created first hears it
// first.
TEST_F(TriggerContactsTest, OnlyPairsWithATriggerOnTwoObjectsMeet) {
  using Build = std::function<void(World&, Journal&)>;
  struct Case {
    const char* name;
    Build build;
    Journal expected;
  };
  auto recorded = [](Collider& c, Journal& j) { c.GetGameObject().AddComponent<ContactRecorder>(j); };
  const std::vector<Case> cases = {
      {"two plain colliders",
       [&](World& w, Journal& j) {
         recorded(AddBox(w, "Crate", {}, {1, 1, 1}), j);
         recorded(AddSphere(w, "Daroraraz", {}, 0.5f), j);
       },
       {}},
      {"two triggers",
       [&](World& w, Journal& j) {
         recorded(AddBox(w, "Zone", {}, {1, 1, 1}, true), j);
         recorded(AddSphere(w, "hologhoul", {}, 0.5f, true), j);
       },
       {"Zone enter hologhoul", "hologhoul enter Zone"}},
      {"a trigger and a collider on one object",
       [&](World& w, Journal& j) {
         BoxCollider& body = AddBox(w, "hologhoul", {}, {1, 1, 1});
         body.GetGameObject().AddComponent<SphereCollider>().isTrigger = true;
         recorded(body, j);
       },
       {}},
      {"a shield carried under her",
       [&](World& w, Journal& j) {
         SphereCollider& her = AddSphere(w, "Daroraraz", {}, 0.5f);
         recorded(her, j);
         // Parent and child are two objects, so the carried shield meets its carrier, unlike two
         // colliders on one object.
         recorded(AddSphere(w, "HoloShield", {}, 0.3f, true, &her.GetTransform()), j);
       },
       {"Daroraraz enter HoloShield", "HoloShield enter Daroraraz"}},
      {"a switched-off trigger",
       [&](World& w, Journal& j) {
         BoxCollider& zone = AddBox(w, "Zone", {}, {1, 1, 1}, true);
         recorded(zone, j);
         // Only the collider is off; the recorder on the same object stays on and would write any
         // report that came.
         zone.SetEnabled(false);
         recorded(AddSphere(w, "Daroraraz", {}, 0.5f), j);
       },
       {}},
  };
  for (const Case& c : cases) {
    NewWorld();
    UseOneFixedStepPerFrame();
    journal.clear();
    c.build(world(), journal);
    StepFrames(2);
    Journal seen;
    for (const std::string& line : Take()) seen.push_back(line.substr(line.find(' ') + 1));
    EXPECT_EQ(seen, c.expected) << c.name;
  }
}

// The flag is a plain field and the shapes overlap throughout, so setting it starts a contact and
// clearing it ends one without any movement.
TEST_F(TriggerContactsTest, TurningAColliderIntoATriggerStartsTheContact) {
  BoxCollider& crate = Recorded(AddBox(world(), "Crate", {}, {1, 1, 1}));
  Recorded(AddSphere(world(), "Daroraraz", {}, 0.5f));
  StepFrames(2);
  EXPECT_TRUE(Take().empty());
  crate.isTrigger = true;
  Mark();
  StepFrames(1);
  EXPECT_EQ(Take(), (Journal{At(1, "Crate enter Daroraraz"), At(1, "Daroraraz enter Crate")}));
  crate.isTrigger = false;
  Mark();
  StepFrames(1);
  EXPECT_EQ(Take(), (Journal{At(1, "Crate exit Daroraraz"), At(1, "Daroraraz exit Crate")}));
}

TEST_F(TriggerContactsTest, NoContactsWhileTimeStandsStill) {
  Recorded(AddBox(world(), "Zone", {}, {2, 2, 2}, true));
  // Set before the first frame, so the overlap exists for five frames without a fixed step to
  // report it.
  world().Clock().SetTimeScale(0);
  Recorded(AddSphere(world(), "Daroraraz", {}, 0.5f));
  StepFrames(5);
  EXPECT_TRUE(Take().empty()) << "contacts come with fixed steps, which follow game time";
  world().Clock().SetTimeScale(1);
  // One frame at normal speed is enough: the waiting overlap gives one enter line for each of the
  // two recorders.
  StepFrames(1);
  EXPECT_EQ(Take().size(), 2u);
}

}  // namespace
}  // namespace quillow
