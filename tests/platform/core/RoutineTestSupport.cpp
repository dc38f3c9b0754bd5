/*
 * Makes the owner that routine tests start work on, and counts frames, the starting pass included.
 */
#include "tests/platform/core/RoutineTestSupport.h"

namespace quillow::testing {

void RoutineTest::SetUp() {
  LoadScene("Room", [this](World& w) { owner = &w.CreateObject("Owner").AddComponent<Host>(); });
}

Routine CountFrames(int& frames) {
  for (;;) {
    ++frames;
    co_await WaitForNextFrame{};
  }
}

}  // namespace quillow::testing
