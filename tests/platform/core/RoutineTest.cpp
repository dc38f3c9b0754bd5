// Routines: waits in game and real seconds, running once a frame, ending with their owner, starting from a creation
// callback.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/core/RoutineTestSupport.h"

namespace quillow {
namespace {

using testing::CountFrames;
using testing::Host;
using testing::RoutineTest;

Routine WaitGame(float seconds, int& done) {
  co_await WaitForSeconds{seconds};
  ++done;
}

Routine WaitReal(float seconds, int& done) {
  co_await WaitForSecondsRealtime{seconds};
  ++done;
}

TEST_F(RoutineTest, GameSecondWaitsStandStillAtTimeScaleZeroWhileRealSecondWaitsGoOn) {
  int game = 0;
  int real = 0;
  owner->StartCoroutine(WaitGame(1.0f, game));
  owner->StartCoroutine(WaitReal(1.0f, real));
  // Both waits have begun when game time stops. Two seconds of stepping end the real wait of 1 s
  // and leave the game wait with its whole second to go.
  world().Clock().SetTimeScale(0);
  StepSeconds(2.0);
  EXPECT_EQ(game, 0);
  EXPECT_EQ(real, 1);
  world().Clock().SetTimeScale(1);
  StepSeconds(0.9);
  EXPECT_EQ(game, 0);
  // 0.9 s since the pause falls short of the 1 s wait and 1.1 s is past it; the margin on both
  // sides keeps frame rounding out of the result.
  StepSeconds(0.2);
  EXPECT_EQ(game, 1);
}

TEST_F(RoutineTest, WaitsResumeInTheirFrame) {
  // 60 frames of 1/60 s make one second: the wait of 1 s ends in frame 60, not 61.
  int done = 0;
  owner->StartCoroutine(WaitGame(1.0f, done));
  // Sixty float steps of 1/60 can add up to slightly less than 1, and that must not cost the wait
  // another frame.
  StepFrames(59);
  EXPECT_EQ(done, 0);
  StepFrames(1);
  EXPECT_EQ(done, 1);
}

TEST_F(RoutineTest, ARoutineRunsAtOnceToItsFirstWaitThenOncePerFrame) {
  int frames = 0;
  owner->StartCoroutine(CountFrames(frames));
  EXPECT_EQ(frames, 1);
  StepFrames(3);
  EXPECT_EQ(frames, 4);
}

TEST_F(RoutineTest, StoppingDisablingOrDestroyingTheOwnerEndsItsRoutines) {
  enum class How { StopAll, StopOne, Disable, Deactivate, Destroy };
  for (How how : {How::StopAll, How::StopOne, How::Disable, How::Deactivate, How::Destroy}) {
    NewWorld();
    LoadScene("Room", [this](World& w) { owner = &w.CreateObject("Owner").AddComponent<Host>(); });
    int frames = 0;
    RoutineHandle handle = owner->StartCoroutine(CountFrames(frames));
    StepFrames(1);
    ASSERT_TRUE(handle.Running());
    switch (how) {
      case How::StopAll:
        owner->StopAllCoroutines();
        break;
      case How::StopOne:
        owner->StopCoroutine(handle);
        break;
      case How::Disable:
        owner->SetEnabled(false);
        break;
      case How::Deactivate:
        owner->GetGameObject().SetActive(false);
        break;
      case How::Destroy:
        world().Destroy(owner->GetGameObject());
        break;
    }
    StepFrames(3);
    // The counter stood at 2 before the switch: one run at the start, one in the step. Left
    // running it would reach 5; the bound of 3 leaves room for one more run before the ending
    // takes hold.
    EXPECT_LE(frames, 3) << static_cast<int>(how);
    EXPECT_FALSE(handle.Running()) << static_cast<int>(how);
    EXPECT_EQ(world().Routines().RunningCount(), 0u) << static_cast<int>(how);
  }
}

TEST_F(RoutineTest, ARoutineCanStopItselfAndItsOwner) {
  struct SelfStopper : Behaviour {
    int after = 0;
    Routine Run() {
      co_await WaitForNextFrame{};
      GetGameObject().SetActive(false);  // stops this very routine
      co_await WaitForNextFrame{};
      ++after;
    }
  };
  auto& s = world().CreateObject("S").AddComponent<SelfStopper>();
  s.StartCoroutine(s.Run());
  // The first step resumes the routine, which switches its object off; the other three would raise
  // `after` if the second wait were still resumed.
  StepFrames(4);
  EXPECT_EQ(s.after, 0);
  EXPECT_EQ(world().Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, AnInactiveComponentCannotStartRoutines) {
  owner->SetEnabled(false);
  int frames = 0;
  // Calling CountFrames runs none of its body; StartCoroutine does that. A refused start therefore
  // leaves `frames` at 0, and the handle it returns can still be asked whether it runs.
  RoutineHandle h = owner->StartCoroutine(CountFrames(frames));
  EXPECT_FALSE(h.Running());
  EXPECT_EQ(frames, 0);
  EXPECT_TRUE(LogContains("Coroutine couldn't be started"));
}

// Starts its loop from its creation callback, as looping effects do; optionally switches itself
// or its object off before the callback ends.
class LoopsFromAwake : public Behaviour {
 public:
  enum class Then { Stays, SwitchesItselfOff, SwitchesItsObjectOff };
  explicit LoopsFromAwake(Then then = Then::Stays) : then_(then) {}
  void Awake() override {
    // The first pass runs inside this call, so `frames` is already 1 when one of the switches
    // below ends the loop.
    handle = StartCoroutine(CountFrames(frames));
    if (then_ == Then::SwitchesItselfOff) SetEnabled(false);
    if (then_ == Then::SwitchesItsObjectOff) GetGameObject().SetActive(false);
  }
  RoutineHandle handle;
  int frames = 0;

 private:
  Then then_;
};

TEST_F(RoutineTest, AnEnabledComponentOnAnActiveObjectCanStartARoutineFromItsCreation) {
  struct Case {
    const char* name;
    LoopsFromAwake::Then then;
    bool startDisabled;
    bool runs;
  };
  for (const Case& c :
       {Case{"InASceneBuild", LoopsFromAwake::Then::Stays, false, true},
        Case{"DisabledInTheScene", LoopsFromAwake::Then::Stays, true, false},
        Case{"SwitchesItselfOffInAwake", LoopsFromAwake::Then::SwitchesItselfOff, false, false},
        Case{"SwitchesItsObjectOffInAwake", LoopsFromAwake::Then::SwitchesItsObjectOff, false, false}}) {
    SCOPED_TRACE(c.name);
    NewWorld();
    LoopsFromAwake* looper = nullptr;
    LoadScene("Room", [&](World& w) {
      looper = &w.CreateObject("Lightning").AddComponent<LoopsFromAwake>(c.then);
      // The build callback comes before Awake here: the component is already disabled when Awake
      // asks for its routine, so the start is refused and logged.
      if (c.startDisabled) looper->SetEnabled(false);
    });
    StepFrames(3);
    EXPECT_EQ(looper->handle.Running(), c.runs);
    // 4 is the first pass plus three steps, 1 is the first pass alone for a loop ended inside
    // Awake, and 0 is a refused start.
    EXPECT_EQ(looper->frames, c.runs ? 4 : (c.startDisabled ? 0 : 1))
        << "ran to its first wait at once, then per frame";
    EXPECT_EQ(LogContains("Coroutine couldn't be started"), c.startDisabled);
    EXPECT_EQ(world().Routines().RunningCount(), c.runs ? 1u : 0u);
  }
  // Made at run time on an active object: woken at once, running at once.
  auto& late = world().CreateObject("Late").AddComponent<LoopsFromAwake>();
  EXPECT_TRUE(late.handle.Running());
  // On an inactive object the creation callback waits for the object; then the loop starts.
  GameObject& hidden = world().CreateObject("Hidden");
  // The object is switched off before the component is added; the other way round, Awake would run
  // at once.
  hidden.SetActive(false);
  auto& waiting = hidden.AddComponent<LoopsFromAwake>();
  EXPECT_EQ(waiting.frames, 0);
  // Awake has to run within this call, since no frame is stepped before the handle is checked.
  hidden.SetActive(true);
  EXPECT_TRUE(waiting.handle.Running());
}

}  // namespace
}  // namespace quillow
