// The windowed host in-process, on SDL's dummy video driver (no display needed). It lives with the
// program's tests because only the program links the windowed host.
#include <gtest/gtest.h>

#ifdef QUILLOW_HAVE_WINDOW
#include <chrono>
#include <thread>

#include "platform/core/Behaviour.h"
#include "platform/host/window/WindowHost.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

class WindowHostTest : public testing::WorldFixture {};

TEST_F(WindowHostTest, RealTimeKeepsUpWithTheClockWhenFramesAreSlow) {
  // Game time may be held back after a stall (a long frame counts as a tenth of a second), but
  // real-time waits must see every second that went by on the wall clock.
  struct SlowFrame : Behaviour {
    int frames = 0;
    void Update() override {
      ++frames;
      std::this_thread::sleep_for(std::chrono::milliseconds(250));
    }
  };
  SlowFrame* slow = nullptr;
  LoadScene("Slow", [&](World& w) { slow = &w.CreateObject("Slow").AddComponent<SlowFrame>(); });
  WindowHostOptions options;
  options.hidden = true;
  options.seconds = 0.6;
  WindowHost window(world(), options);
  if (!window.Open()) GTEST_SKIP() << window.Error();
  const auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(window.Run(), 0);
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  ASSERT_GE(slow->frames, 2);
  // Every frame after the first began at least a quarter of a second after the one before.
  const double realtime = world().Clock().RealtimeSinceStartup();
  EXPECT_GE(realtime, 0.25 * (slow->frames - 1) - 1e-3);
  EXPECT_LE(realtime, wall);
  EXPECT_LE(world().Clock().UnscaledTime(), 0.1 * slow->frames + 1e-3);
}

}  // namespace
}  // namespace quillow
#endif
