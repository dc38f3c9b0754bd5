// Action lists that go wrong or drive each other: a failing action, lists that never wait, lists
// that wait for another, and the cutscene state.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/framework/actions/ActionRunList.h"
#include "platform/framework/actions/ActionWait.h"
#include "tests/platform/framework/ActionListTestSupport.h"

namespace quillow {
namespace {

using testing::ActionListTest;
using testing::RecordAction;

// Fails by exception on its first run; the exception's text must turn up in the log line that the
// test looks for.
class ThrowingAction : public Action {
 public:
  float Run() override { throw std::runtime_error("disk full"); }
};

TEST_F(ActionListTest, AFailingActionEndsOnlyItsOwnList) {
  auto failing = std::make_shared<ActionListAsset>("Failing");
  // The title is what the log uses to name the action, so it is set here to be found in the
  // message.
  failing->Add<ThrowingAction>().title = "Copy autosave";
  failing->Add<RecordAction>(trail, "not reached");
  fw().ActionLists().Run(failing);
  fw().ActionLists().Run(RecordingList("healthy"));

  // The healthy list was started after the failing one on the same runner. Its entry proves that
  // the exception did not escape from Run, and the absence of "not reached" that the failing list
  // went no further.
  EXPECT_EQ(*trail, std::vector<std::string>{"healthy"});
  EXPECT_FALSE(fw().ActionLists().IsRunning(*failing));
  EXPECT_TRUE(LogContains("Action 'Copy autosave' in action list 'Failing' failed: disk full"));
}

TEST_F(ActionListTest, AListThatNeverWaitsIsStoppedInsteadOfHangingTheFrame) {
  auto loop = std::make_shared<ActionListAsset>("Loop");
  // The outcome leads back to the list's only action, which does not wait, so without a limit Run
  // would never return.
  loop->Add<RecordAction>(trail, "again").after = ActionOutcome::SkipTo(0);
  fw().ActionLists().Run(loop);
  // No frame has been stepped: the list must have been stopped within the call to Run.
  EXPECT_FALSE(fw().ActionLists().IsRunning(*loop));
  EXPECT_TRUE(LogContains("Action list 'Loop' ran"));
}

TEST_F(ActionListTest, ListsThatStartEachOtherWithoutEverWaitingAreStoppedWithAWarning) {
  using Asset = std::shared_ptr<ActionListAsset>;
  struct Case {
    const char* name;
    // Fills lists A and B (B may stay empty) so that they keep starting each other or themselves.
    std::function<void(const Asset& a, const Asset& b)> wire;
  };
  // Two ways of starting a list, an ActionRunList action and a Run outcome, are each tried with
  // one list on itself and with two lists in turn. The false given to ActionRunList means that the
  // starting list does not wait for the other to end.
  const Case cases[] = {
      {"AListThatRunsItself", [](const Asset& a, const Asset&) { a->Add<ActionRunList>(a, false); }},
      {"TwoListsRunningEachOther",
       [](const Asset& a, const Asset& b) {
         a->Add<ActionRunList>(b, false);
         b->Add<ActionRunList>(a, false);
       }},
      {"AListHandingOverToItself",
       [this](const Asset& a, const Asset&) { a->Add<RecordAction>(trail, "a").after = ActionOutcome::Run(a); }},
      {"TwoListsHandingOverToEachOther",
       [this](const Asset& a, const Asset& b) {
         a->Add<RecordAction>(trail, "a").after = ActionOutcome::Run(b);
         b->Add<RecordAction>(trail, "b").after = ActionOutcome::Run(a);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each case, so that lists of the case before cannot still be active in this
    // one.
    NewWorld();
    const Asset a = std::make_shared<ActionListAsset>("A");
    const Asset b = std::make_shared<ActionListAsset>("B");
    c.wire(a, b);
    fw().ActionLists().Run(a);
    EXPECT_TRUE(LogContains("without waiting")) << "a warning names the runaway lists";
    // Stepping frames shows that the lists are really over and were not just put off to a later
    // frame.
    StepFrames(2);
    EXPECT_FALSE(fw().ActionLists().IsAnyRunning());

    // The runner is fine afterwards.
    trail->clear();
    fw().ActionLists().Run(RecordingList("healthy"));
    EXPECT_EQ(*trail, std::vector<std::string>{"healthy"});
    // The lists hold each other through their actions: break the cycle.
    a->actions.clear();
    b->actions.clear();
  }
}

TEST_F(ActionListTest, RunningAnotherListCanWaitUntilItHasEnded) {
  auto inner = std::make_shared<ActionListAsset>("Inner");
  // The inner list needs 0.3 s, so it has ended within the 0.5 s stepped below and the same asset
  // can be run again in the second pass.
  inner->Add<ActionWait>(0.3f);
  inner->Add<RecordAction>(trail, "inner done");
  for (bool wait : {false, true}) {
    trail->clear();
    auto outer = std::make_shared<ActionListAsset>("Outer");
    outer->Add<ActionRunList>(inner, wait);
    outer->Add<RecordAction>(trail, "outer done");
    fw().ActionLists().Run(outer);
    StepSeconds(0.5);
    // Without waiting, the outer list records its entry as soon as it is run, 0.3 s before the
    // inner one. With waiting, the order turns round.
    const std::vector<std::string> expected = wait ? std::vector<std::string>{"inner done", "outer done"}
                                                   : std::vector<std::string>{"outer done", "inner done"};
    EXPECT_EQ(*trail, expected) << (wait ? "waiting" : "not waiting");
  }
}

TEST_F(ActionListTest, CutsceneStateFollowsTheTypeOfTheRunningLists) {
  struct Case {
    ActionListType type;
    bool skippable;
    bool cutscene;
    bool skippableCutscene;
  };
  // The last case is skippable but runs in the background: being skippable does not by itself make
  // a list a cutscene.
  for (const Case& c :
       {Case{ActionListType::PauseGameplay, false, true, false}, Case{ActionListType::PauseGameplay, true, true, true},
        Case{ActionListType::RunInBackground, true, false, false}}) {
    auto list = std::make_shared<ActionListAsset>("Scene");
    list->actionListType = c.type;
    list->isSkippable = c.skippable;
    // The wait keeps the list active after Run returns; without it the list would be over before
    // the state is read.
    list->Add<ActionWait>(0.5f);
    fw().ActionLists().Run(list);
    EXPECT_EQ(fw().State().IsInCutscene(), c.cutscene);
    EXPECT_EQ(fw().State().IsInSkippableCutscene(), c.skippableCutscene);
    EXPECT_EQ(fw().State().IsInGameplay(), !c.cutscene);
    // 0.6 s is longer than the wait of 0.5 s, so the list has ended and the cutscene state must
    // have gone with it.
    StepSeconds(0.6);
    EXPECT_FALSE(fw().State().IsInCutscene());
  }
}

}  // namespace
}  // namespace quillow
