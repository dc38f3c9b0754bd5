// Action lists: checks and their outcomes, waits across frames and in a pause, running again, a
// scene list ended with its object.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/framework/actions/ActionRunList.h"
#include "platform/framework/actions/ActionWait.h"
#include "tests/platform/framework/ActionListTestSupport.h"

namespace quillow {
namespace {

using testing::ActionListTest;
using testing::RecordAction;

// A check written the way the game writes its checks: the result is worked out in the end step
// and handed to ProcessResult.
class ResultCheck : public ActionCheck {
 public:
  bool result = false;
  int endCalls = 0;
  // ProcessResult turns the bool into the outcome stored in ifTrue or ifFalse.
  ActionOutcome End(const std::vector<std::shared_ptr<Action>>& actions) override {
    ++endCalls;
    return ProcessResult(result, actions);
  }
};

// A check written with CheckCondition.
class ConditionCheck : public ActionCheck {
 public:
  bool result = false;
  bool CheckCondition() override { return result; }
};

struct OutcomeCase {
  const char* name;
  int kind;  // 0 continue, 1 stop, 2 skip to 2, 3 skip past the end, 4 run another list
  std::vector<std::string> trail;
};
// Named by what it is, so the test's name is the same on every run.
void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }

class CheckOutcomeTest : public ActionListTest, public ::testing::WithParamInterface<std::tuple<OutcomeCase, bool>> {
 protected:
  ActionOutcome Make(int kind) {
    switch (kind) {
      case 0:
        return ActionOutcome::Continue();
      case 1:
        return ActionOutcome::Stop();
      case 2:
        return ActionOutcome::SkipTo(2);
      case 3:
        return ActionOutcome::SkipTo(99);
      default:
        return ActionOutcome::Run(RecordingList("other"));
    }
  }
};

TEST_P(CheckOutcomeTest, TakesTheOutcomeOfItsResult) {
  const auto& [c, result] = GetParam();
  auto check = std::make_shared<ResultCheck>();
  check->result = result;
  // The branch not taken skips to the last action, so taking the wrong branch shows in the trail.
  (result ? check->ifTrue : check->ifFalse) = Make(c.kind);
  (result ? check->ifFalse : check->ifTrue) = ActionOutcome::SkipTo(3);
  auto list = ListAfterCheck(check);

  // Nothing waits in these lists, so the whole run is over when Run returns and no frame is
  // stepped.
  fw().ActionLists().Run(list);

  // The wrong branch would leave {"three"}, which no case expects.
  EXPECT_EQ(*trail, c.trail);
  EXPECT_EQ(check->endCalls, 1);
  EXPECT_FALSE(fw().ActionLists().IsRunning(*list));
}

INSTANTIATE_TEST_SUITE_P(Outcomes, CheckOutcomeTest,
                         ::testing::Combine(::testing::Values(OutcomeCase{"Continue", 0, {"one", "two", "three"}},
                                                              OutcomeCase{"Stop", 1, {}},
                                                              OutcomeCase{"SkipToAnIndex", 2, {"two", "three"}},
                                                              OutcomeCase{"SkipPastTheEnd", 3, {}},
                                                              OutcomeCase{"RunAnotherList", 4, {"other"}}),
                                            ::testing::Bool()),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "WhenTrue" : "WhenFalse");
                         });

TEST_F(ActionListTest, ACheckByConditionStopsOnFalseAndGoesOnWhenTrueByDefault) {
  for (bool result : {true, false}) {
    trail->clear();
    auto check = std::make_shared<ConditionCheck>();
    check->result = result;
    fw().ActionLists().Run(ListAfterCheck(check));
    // The check's outcomes are left untouched here: by default true continues and false stops.
    EXPECT_EQ(*trail, result ? std::vector<std::string>({"one", "two", "three"}) : std::vector<std::string>{});
  }
}

TEST_F(ActionListTest, AWaitRunsAcrossFramesAndTheListCountsAsRunningMeanwhile) {
  auto list = std::make_shared<ActionListAsset>("Waiting");
  list->Add<RecordAction>(trail, "before");
  list->Add<ActionWait>(0.5f);
  list->Add<RecordAction>(trail, "after");

  fw().ActionLists().Run(list);
  EXPECT_EQ(*trail, std::vector<std::string>{"before"});
  EXPECT_TRUE(fw().ActionLists().IsRunning(*list));

  // 0.4 s is short of the 0.5 s wait; the later 0.15 s bring the total to 0.55 s and let the list
  // finish.
  StepSeconds(0.4);
  EXPECT_EQ(*trail, std::vector<std::string>{"before"});
  // Has to be fatal, because front() on an empty container is undefined.
  ASSERT_EQ(fw().ActionLists().ActiveLists().size(), 1u);
  const ActiveList* active = fw().ActionLists().ActiveLists().front();
  EXPECT_EQ(active->Name(), "Waiting");
  EXPECT_TRUE(active->IsRunning());
  EXPECT_EQ(active->CurrentIndex(), 1);

  StepSeconds(0.15);
  EXPECT_EQ(*trail, (std::vector<std::string>{"before", "after"}));
  EXPECT_FALSE(fw().ActionLists().IsRunning(*list));
  EXPECT_TRUE(fw().ActionLists().ActiveLists().empty());
}

TEST_F(ActionListTest, AWaitStandsStillWhileTheGameIsPaused) {
  auto list = std::make_shared<ActionListAsset>("Waiting");
  list->Add<ActionWait>(0.2f);
  list->Add<RecordAction>(trail, "after");
  fw().ActionLists().Run(list);

  // The wait has already begun, so this tests that it can be frozen midway: a second of steps,
  // five times the wait, must not end it.
  world().Clock().SetTimeScale(0);
  StepSeconds(1.0);
  EXPECT_TRUE(trail->empty());
  world().Clock().SetTimeScale(1);
  StepSeconds(0.25);
  EXPECT_EQ(*trail, std::vector<std::string>{"after"});
}

TEST_F(ActionListTest, RunningAListAgainStartsItFromTheBeginning) {
  auto list = std::make_shared<ActionListAsset>("Twice");
  list->Add<RecordAction>(trail, "start");
  list->Add<ActionWait>(1.0f);
  list->Add<RecordAction>(trail, "end");
  fw().ActionLists().Run(list);
  StepSeconds(0.5);
  // The restart comes at 0.5 s. After 0.7 s more the first run would have passed its 1.0 s wait,
  // at 1.2 s, while the second has done just 0.7 s; 0.4 s later it has done 1.1 s and ends.
  fw().ActionLists().Run(list);
  StepSeconds(0.7);
  // The first run was replaced: had it gone on, "end" would show by now.
  EXPECT_EQ(*trail, (std::vector<std::string>{"start", "start"}));
  StepSeconds(0.4);
  EXPECT_EQ(*trail, (std::vector<std::string>{"start", "start", "end"}));
  EXPECT_EQ(fw().ActionLists().ActiveLists().size(), 0u);
}

TEST_F(ActionListTest, ASceneListStopsWhenItsObjectIsDestroyed) {
  ActionList* list = nullptr;
  LoadScene("Room", [&](World& w) {
    list = &w.CreateObject("Door sequence").AddComponent<ActionList>();
    list->Add<ActionWait>(0.5f);
    list->Add<RecordAction>(trail, "after");
  });
  list->Interact();
  ASSERT_TRUE(list->IsRunning());
  ASSERT_EQ(fw().ActionLists().ActiveLists().front()->Name(), "Door sequence");
  // The list pointer is not used after this, since the component goes with its object; the checks
  // look at the trail and the runner.
  world().Destroy(list->GetGameObject());
  StepSeconds(1.0);
  EXPECT_TRUE(trail->empty());
  EXPECT_TRUE(fw().ActionLists().ActiveLists().empty());
}

}  // namespace
}  // namespace quillow
