// Routines that fail, await each other or wait for background jobs; end-of-frame routines.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/platform/core/RoutineTestSupport.h"

namespace quillow {
namespace {

using testing::CountFrames;
using testing::Host;
using testing::RoutineTest;

Routine Fails(int& reached) {
  // Waiting first makes the error come out of a frame step rather than out of the call that starts
  // the routine.
  co_await WaitForNextFrame{};
  ++reached;
  throw std::runtime_error("bad file");
}

Routine FailsWhileWaiting(int& reached) {
  int checks = 0;
  // The condition throws on its third check: `checks` is 1, then 2, with false as the answer, and
  // 3 is greater than 2. The count lives in the routine's frame, so the lambda can hold it by
  // reference for as long as the wait lasts.
  co_await WaitUntil{[&] {
    if (++checks > 2) throw std::runtime_error("bad file");
    return false;
  }};
  ++reached;  // never: the wait ends with the error
}

TEST_F(RoutineTest, AnErrorEndsThatRoutineOnlyAndReachesTheLog) {
  struct Case {
    const char* name;
    Routine (*make)(int&);
    int reached;
  };
  const Case cases[] = {{"thrown by the routine", Fails, 1}, {"thrown by its wait condition", FailsWhileWaiting, 0}};
  for (const Case& c : cases) {
    NewWorld();
    // After NewWorld, `owner` still points at a component of the previous world, so SetUp has to
    // run again before anything is started on it.
    SetUp();
    int reached = 0;
    int frames = 0;
    owner->StartCoroutine(c.make(reached));
    owner->StartCoroutine(CountFrames(frames));
    EXPECT_NO_THROW(StepFrames(3)) << c.name;
    EXPECT_EQ(reached, c.reached) << c.name;
    // One run at the start and one in each of the three steps: 1 + 3 = 4. The counter was started
    // after the failing routine, so the error must not cost later routines their turn.
    EXPECT_EQ(frames, 4) << c.name;
    EXPECT_EQ(LogCount("bad file"), 1u) << c.name;
    EXPECT_EQ(world().Routines().RunningCount(), 1u) << c.name;
  }
}

Routine Child(std::vector<std::string>& steps) {
  steps.push_back("child starts");
  co_await WaitForSeconds{0.1f};
  steps.push_back("child ends");
}

Routine Parent(std::vector<std::string>& steps) {
  steps.push_back("parent starts");
  co_await Child(steps);
  steps.push_back("parent goes on");
}

TEST_F(RoutineTest, AwaitingAnotherRoutineWaitsUntilItEnds) {
  std::vector<std::string> steps;
  owner->StartCoroutine(Parent(steps));
  // No frame has been stepped yet: starting the parent runs it straight on into the child, up to
  // the child's first wait.
  EXPECT_EQ(steps, (std::vector<std::string>{"parent starts", "child starts"}));
  StepSeconds(0.2);
  EXPECT_EQ(steps, (std::vector<std::string>{"parent starts", "child starts", "child ends", "parent goes on"}));
}

// A parent routine awaiting a child it started; the child belongs to the parent's run of work.
struct Nesting : Behaviour {
  enum class ChildDoes { Waits, Throws, DisablesOwner, StopsParent };
  ChildDoes childDoes = ChildDoes::Waits;
  bool parentCatches = false;
  RoutineHandle parent;
  std::vector<std::string> steps;
  std::int64_t childEndFrame = -1;
  std::int64_t parentGoesOnFrame = -1;

  std::int64_t Frame() const { return GetWorld().Clock().FrameCount(); }
  Routine Child() {
    steps.push_back("child starts");
    // This runs while StartCoroutine is still busy with the first pass, before the test has stored
    // `parent`. The child still gets as far as its wait, but is not resumed from there.
    if (childDoes == ChildDoes::DisablesOwner) SetEnabled(false);
    co_await WaitForSeconds{0.1f};
    if (childDoes == ChildDoes::Throws) throw std::runtime_error("piece lost");
    // Stopping the parent ends this child too, but not in the middle of a step: the lines below
    // run up to the next wait, so "child ends" is recorded and the last step is not.
    if (childDoes == ChildDoes::StopsParent) StopCoroutine(parent);
    steps.push_back("child ends");
    childEndFrame = Frame();
    if (childDoes != ChildDoes::StopsParent) co_return;
    co_await WaitForNextFrame{};
    steps.push_back("child after stopping its parent");
  }
  Routine Parent() {
    try {
      co_await Child();
    } catch (const std::exception& e) {
      // Rethrowing lets the error end the routine and reach the log; if it is kept here, the
      // routine goes on below and nothing is logged.
      if (!parentCatches) throw;
      steps.push_back(std::string("parent caught ") + e.what());
    }
    steps.push_back("parent goes on");
    parentGoesOnFrame = Frame();
  }
};

TEST_F(RoutineTest, AnAwaitedChildIsPartOfItsParent) {
  using Does = Nesting::ChildDoes;
  struct Case {
    const char* name;
    Does childDoes;
    bool parentCatches;
    bool stopParentMidway;
    std::vector<std::string> steps;
    bool errorLogged;
  };
  const std::vector<Case> cases{
      {"the child ends", Does::Waits, false, false, {"child starts", "child ends", "parent goes on"}, false},
      {"the parent is stopped", Does::Waits, false, true, {"child starts"}, false},
      {"the child fails", Does::Throws, false, false, {"child starts"}, true},
      {"the child fails, caught",
       Does::Throws,
       true,
       false,
       {"child starts", "parent caught piece lost", "parent goes on"},
       false},
      {"the child disables the owner at once", Does::DisablesOwner, false, false, {"child starts"}, false},
      {"the child stops its parent", Does::StopsParent, false, false, {"child starts", "child ends"}, false},
  };
  for (const Case& c : cases) {
    NewWorld();
    Nesting* n = nullptr;
    LoadScene("Room", [&](World& w) { n = &w.CreateObject("Board").AddComponent<Nesting>(); });
    n->childDoes = c.childDoes;
    n->parentCatches = c.parentCatches;
    // The handle is stored once the first pass has returned. The child needs it after its 0.1 s
    // wait, and by then it is set.
    n->parent = n->StartCoroutine(n->Parent());
    // One frame is shorter than the child's 0.1 s wait, so a stop after it finds the parent still
    // awaiting.
    StepFrames(1);
    if (c.stopParentMidway) n->StopCoroutine(n->parent);
    StepSeconds(0.5);
    EXPECT_EQ(n->steps, c.steps) << c.name;
    EXPECT_EQ(world().Routines().RunningCount(), 0u) << c.name;
    EXPECT_EQ(LogCount("piece lost"), c.errorLogged ? 1u : 0u) << c.name;
    // The parent goes on in the frame its child ended, as if the child's steps were its own.
    if (n->parentGoesOnFrame >= 0 && n->childEndFrame >= 0) {
      // Just the first case gets here: in the others the child or the parent does not reach its
      // end, which leaves at least one of the two frames at -1.
      EXPECT_EQ(n->parentGoesOnFrame, n->childEndFrame) << c.name;
    }
  }
}

// The child writes through a reference into its parent's frame after ending its parent's work.
struct Hider : Behaviour {
  enum class How { DisableOwner, DeactivateObject, StopParent, StopAll };
  How how = How::DisableOwner;
  RoutineHandle parent;
  int* seen = nullptr;
  Routine Hide(int& hidden) {
    // The wait lets StartCoroutine return and the test store `parent` before the switch below uses
    // it.
    co_await WaitForNextFrame{};
    switch (how) {
      case How::DisableOwner:
        SetEnabled(false);
        break;
      case How::DeactivateObject:
        GetGameObject().SetActive(false);
        break;
      case How::StopParent:
        StopCoroutine(parent);
        break;
      case How::StopAll:
        StopAllCoroutines();
        break;
    }
    hidden = 1;  // the parent's frame must still be there
    *seen = hidden;
    co_await WaitForNextFrame{};
    *seen = 2;  // never: the child ends with its parent
  }
  Routine Show() {
    int hidden = 0;
    // `hidden` lives in this routine's frame and Hide holds a reference to it. If the frame were
    // freed the moment this routine is stopped, the child would write to released memory.
    co_await Hide(hidden);
    *seen = 3;  // never
  }
};

TEST_F(RoutineTest, AChildThatEndsItsParentsWorkCanStillReachTheParentsFrameUntilItSuspends) {
  using How = Hider::How;
  for (How how : {How::DisableOwner, How::DeactivateObject, How::StopParent, How::StopAll}) {
    NewWorld();
    Hider* h = nullptr;
    LoadScene("Room", [&](World& w) { h = &w.CreateObject("Curtain").AddComponent<Hider>(); });
    int seen = 0;
    h->seen = &seen;
    h->how = how;
    h->parent = h->StartCoroutine(h->Show());
    // The first step resumes Hide, which writes 1; the other two would let a routine that is
    // wrongly resumed write 2 or 3.
    StepFrames(3);
    EXPECT_EQ(seen, 1) << static_cast<int>(how);
    EXPECT_EQ(world().Routines().RunningCount(), 0u) << static_cast<int>(how);
  }
}

TEST_F(RoutineTest, EndOfFrameRoutinesResumeAfterLateUpdate) {
  struct Order : Behaviour {
    std::vector<std::string> seen;
    void LateUpdate() override { seen.push_back("late"); }
    Routine AtEnd() {
      co_await WaitForEndOfFrame{};
      seen.push_back("end of frame");
    }
  };
  auto& o = world().CreateObject("O").AddComponent<Order>();
  StepFrames(1);
  // The step before this took the new component through its start-up; clearing now leaves `seen`
  // with the calls of a single frame.
  o.seen.clear();
  o.StartCoroutine(o.AtEnd());
  StepFrames(1);
  EXPECT_EQ(o.seen, (std::vector<std::string>{"late", "end of frame"}));
}

Routine Fetch(std::thread::id& workerThread, std::string& result) {
  // The thread id is written inside the job, the result after the routine resumes. A result that
  // is not empty therefore means the id has been written as well.
  result = co_await RunInBackground([&workerThread] {
    workerThread = std::this_thread::get_id();
    return std::string("card created");
  });
}

TEST_F(RoutineTest, ABackgroundJobRunsOnAWorkerAndHandsItsResultBackOnTheMainThread) {
  std::thread::id worker;
  std::string result;
  owner->StartCoroutine(Fetch(worker, result));
  ASSERT_TRUE(host().StepUntilRealTime([&] { return !result.empty(); }));
  EXPECT_EQ(result, "card created");
  EXPECT_NE(worker, std::this_thread::get_id());
}

TEST(SettledBackgroundJobsTest, AJobsResultArrivesInTheFrameAfterItStartedHoweverLongTheWorkTakes) {
  // Headless program runs settle their jobs each frame, so a recording replays to the same frames.
  WorldConfig config;
  config.settleBackgroundJobsEachFrame = true;
  World world(config);
  auto& owner = world.CreateObject("Owner").AddComponent<Host>();
  std::thread::id worker;
  std::string result;
  // The references go in as parameters, which a coroutine keeps in its own frame. Captures would
  // stay in the lambda object, a temporary that is gone by the time the routine resumes.
  owner.StartCoroutine([](std::thread::id& w, std::string& r) -> Routine {
    r = co_await RunInBackground([&w] {
      // 40 ms is longer than two frames of 1/60 s, about 33 ms, so the second step can show the
      // result only if the world waits for the work.
      std::this_thread::sleep_for(std::chrono::milliseconds(40));
      w = std::this_thread::get_id();
      return std::string("card created");
    });
  }(worker, result));
  world.Step(1.0f / 60);
  EXPECT_TRUE(result.empty()) << "the work is still running while its frame goes on";
  world.Step(1.0f / 60);
  EXPECT_EQ(result, "card created");
}

Routine FailingJob(bool& after) {
  // The error comes out of the co_await, so the line after it is skipped. The `-> int` gives the
  // job a result type; a lambda that only throws would otherwise return void.
  co_await RunInBackground([]() -> int { throw std::runtime_error("no network"); });
  after = true;
}

TEST_F(RoutineTest, AnErrorInABackgroundJobEndsTheRoutineThatWaitedForIt) {
  bool after = false;
  owner->StartCoroutine(FailingJob(after));
  ASSERT_TRUE(host().StepUntilRealTime([&] { return world().Routines().RunningCount() == 0; }));
  EXPECT_FALSE(after);
  EXPECT_TRUE(LogContains("no network"));
}

TEST_F(RoutineTest, AStoppedRoutineKeepsItsFrameWhileItsBackgroundJobStillRuns) {
  // The job reads the routine's locals by reference; the owner goes while the job still runs.
  struct Reporter : Behaviour {
    std::atomic<bool>* release = nullptr;
    std::atomic<int>* read = nullptr;
    Routine Send() {
      const std::string body = "report";
      // The job captures copies of these pointers because `this` would be a destroyed component by
      // the time the worker reads it. `body` is captured by reference, which holds only while the
      // routine's frame exists.
      auto* release = this->release;
      auto* read = this->read;
      co_await RunInBackground([&body, release, read] {
        while (!release->load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        read->store(static_cast<int>(body.size()));
      });
    }
  };
  std::atomic<bool> release{false};
  std::atomic<int> read{-1};
  auto& reporter = world().CreateObject("Reporter").AddComponent<Reporter>();
  reporter.release = &release;
  reporter.read = &read;
  reporter.StartCoroutine(reporter.Send());
  world().Destroy(reporter.GetGameObject());
  StepFrames(2);
  // The stopped routine no longer counts as running, although `release` still holds its job in the
  // loop.
  EXPECT_EQ(world().Routines().RunningCount(), 0u);
  release = true;
  ASSERT_TRUE(host().StepUntilRealTime([&] { return read.load() >= 0; }));
  EXPECT_EQ(read.load(), 6);
}

}  // namespace
}  // namespace quillow
