// Opening and closing the puzzle, and the introduction that plays the first time it opens.
#include <gtest/gtest.h>

#include <vector>

#include "game/puzzles/mechanical/circle/CirclePuzzleController.h"
#include "platform/core/World.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

// Checks how opening, the first-time introduction and closing unfold over time, on a bare
// controller with three buttons and a frame picture. SetUp builds a new scene for each test; the
// test then calls Activate or Deactivate and steps time so that waits and fades can advance. Click
// listeners record each press with its real time, which lets the introduction's own presses be
// compared with its schedule.
class CircleIntroductionTest : public testing::WorldFixture {
 protected:
  struct PressTime {
    int button;
    double realTime;
  };

  void SetUp() override {
    LoadScene("Intro", [this](World& w) {
      GameObject& root = w.CreateObject("Puzzle");
      controller = &root.AddComponent<CirclePuzzleController>();
      frame = &w.CreateObject("Frame").AddComponent<SpriteRenderer>();
      controller->frameRenderer = frame;
      for (int i = 0; i < 3; ++i) {
        buttons[i] = &w.CreateObject("Button " + std::to_string(i)).AddComponent<Button>();
        // The index is captured by value because the loop variable is gone by the time a click
        // arrives.
        buttons[i]->onClick.AddListener([this, i] { presses.push_back({i, world().Clock().RealtimeSinceStartup()}); });
      }
      controller->FirstRunButton1 = buttons[0];
      controller->FirstRunButton2 = buttons[1];
      // The third button is never pressed by the introduction; it shows that the lock covers more
      // than the two that are.
      controller->otherButtons = {buttons[0], buttons[1], buttons[2]};
    });
    StepFrames(1);
  }

  CirclePuzzleController* controller = nullptr;
  SpriteRenderer* frame = nullptr;
  Button* buttons[3] = {};
  std::vector<PressTime> presses;
};

TEST_F(CircleIntroductionTest, TheIntroductionPressesTwoButtonsOnARealTimeScheduleWithTheOthersLocked) {
  // Game time stands still; the introduction keeps to real time all the same.
  world().Clock().SetTimeScale(0);
  ASSERT_FALSE(controller->CanBeInteracted);
  const double opened = world().Clock().RealtimeSinceStartup();
  const double gameTime = world().Clock().Time();
  controller->Activate();
  EXPECT_TRUE(controller->CanBeInteracted);
  EXPECT_TRUE(LogContains("FirstTimeRunning"));
  // The lock does not stop the introduction: its four presses still reach the listeners while the
  // buttons are not interactable.
  for (Button* b : buttons) EXPECT_FALSE(b->Interactable());

  // The last press is due at 5.6 seconds, yet the lock holds on; it has to lift between 6.7 and
  // 6.95 seconds.
  StepSeconds(6.7);
  EXPECT_TRUE(controller->isFirstTime);
  for (Button* b : buttons) EXPECT_FALSE(b->Interactable());
  StepSeconds(0.25);
  EXPECT_FALSE(controller->isFirstTime);
  for (Button* b : buttons) EXPECT_TRUE(b->Interactable());

  const struct {
    int button;
    double at;
  } expected[] = {{0, 1.2}, {0, 2.4}, {1, 4.4}, {1, 5.6}};
  // An assertion that stops the test, since the loop below indexes four entries.
  ASSERT_EQ(presses.size(), 4u);
  const double frameTime = host().FrameSeconds();
  // For example, the third press (i = 2) may come from 4.4 seconds up to three frames later.
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(presses[i].button, expected[i].button);
    const double after = presses[i].realTime - opened;
    EXPECT_GE(after, expected[i].at - 1e-6);
    // Each wait starts in the frame the one before it ended, so a frame may add up per step.
    EXPECT_LT(after, expected[i].at + frameTime * static_cast<double>(i + 1) + 1e-6);
  }
  EXPECT_EQ(world().Clock().Time(), gameTime);
}

TEST_F(CircleIntroductionTest, TheIntroductionPlaysOnceEvenWhenActivatedAgain) {
  controller->Activate();
  StepSeconds(1.0);
  controller->Activate();  // while it plays
  StepSeconds(7.0);
  EXPECT_EQ(presses.size(), 4u);
  controller->Deactivate();
  controller->Activate();  // after it played
  StepSeconds(7.0);
  EXPECT_EQ(presses.size(), 4u);
  // The line is logged by each activation that finds isFirstTime still set: the first and the one
  // during play, but not the one after it.
  EXPECT_EQ(LogCount("FirstTimeRunning"), 2u);
}

TEST_F(CircleIntroductionTest, OpeningFadesTheFrameOutAndClosingFadesItIn) {
  frame->SetColor({1, 1, 1, 1});
  // Skips the introduction, leaving only the fade to watch.
  controller->isFirstTime = false;
  controller->Activate();
  StepSeconds(0.4);
  EXPECT_GT(frame->GetColor().a, 0.0f);
  // The opening fade is still under way at 0.4 seconds and has to be complete by 0.85.
  StepSeconds(0.45);
  EXPECT_FLOAT_EQ(frame->GetColor().a, 0.0f);

  controller->Deactivate();
  EXPECT_FALSE(controller->CanBeInteracted);
  StepSeconds(0.5);
  EXPECT_LT(frame->GetColor().a, 1.0f);
  // Closing is slower: not yet opaque at 0.5 seconds, fully opaque by 1.05.
  StepSeconds(0.55);
  EXPECT_FLOAT_EQ(frame->GetColor().a, 1.0f);

  controller->deactivateFinishedFading();
  EXPECT_TRUE(LogContains("deactivateFinishedFading"));
  EXPECT_FALSE(LogContains("FirstTimeRunning"));
}

}  // namespace
}  // namespace quillow
