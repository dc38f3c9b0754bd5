// A run in the window, with its real frame times and events as SDL delivers them, replays
// headless to the same outcome and the same log lines.
#include <gtest/gtest.h>

#ifdef QUILLOW_HAVE_WINDOW
#include <SDL.h>

#include <fmt/format.h>

#include "platform/core/Behaviour.h"
#include "platform/host/window/WindowHost.h"
#include "platform/input/InputManager.h"
#include "platform/replay/InputRecorder.h"
#include "platform/replay/RunReplay.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

// Walks right while the key is held, and is done once it has also been clicked.
class Walker : public Behaviour {
 public:
  void Update() override {
    InputManager& in = GetWorld().Get<InputManager>();
    Vector3 p = GetTransform().LocalPosition();
    if (in.GetKey("right")) p.x += GetWorld().Clock().DeltaTime() * 10;
    GetTransform().SetLocalPosition(p);
    if (in.GetKeyUp("right")) GetWorld().Log().Info(fmt::format("Desk: walked to {}", p.x));
    if (in.GetMouseButtonDown(0)) {
      const Vector3 m = in.MousePosition();
      GetWorld().Log().Info(fmt::format("Desk: click at {} {}", m.x, m.y));
      clicked = true;
    }
    if (clicked && p.x > 0 && !solved) {
      solved = true;
      GetWorld().Log().Info("Desk: solved");
    }
  }
  bool clicked = false;
  bool solved = false;
};

// Plays the part of the player at the window: SDL events, a few frames apart.
class SdlPlayer : public Behaviour {
 public:
  void Update() override {
    SDL_Event e{};
    switch (++frame) {
      case 3:
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_RIGHT;
        break;
      case 9:
        e.type = SDL_KEYUP;
        e.key.keysym.sym = SDLK_RIGHT;
        break;
      case 11:
        e.type = SDL_MOUSEMOTION;
        e.motion.x = 120;
        e.motion.y = 200;
        break;
      case 13:
      case 14:
        e.type = frame == 13 ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = 130;
        e.button.y = 210;
        break;
      default:
        return;
    }
    SDL_PushEvent(&e);
  }
  int frame = 0;
};

void BuildDesk(World& w) { w.CreateObject("Walker").AddComponent<Walker>(); }

std::vector<std::string> DeskLines(World& w) {
  std::vector<std::string> out;
  for (const auto& m : w.Log().Messages())
    if (m.rfind("Desk: ", 0) == 0) out.push_back(m);
  return out;
}

class WindowRecordingTest : public testing::WorldFixture {};

TEST_F(WindowRecordingTest, AWindowRunReplaysToTheSameOutcomeAndLogLines) {
  InputRecorder& recorder = world().Get<InputRecorder>();
  recorder.StartRun("Desk");
  LoadScene("Desk", [](World& w) {
    BuildDesk(w);
    w.CreateObject("Player").AddComponent<SdlPlayer>();
  });
  WindowHostOptions options;
  options.hidden = true;
  options.seconds = 0.5;
  WindowHost window(world(), options);
  if (!window.Open()) GTEST_SKIP() << window.Error();
  ASSERT_EQ(window.Run(), 0);
  Walker& walked = *world().Find("Walker")->GetComponent<Walker>();
  ASSERT_TRUE(walked.solved) << "the events did not arrive";
  const RecordedRun run = recorder.FinishRun();
  EXPECT_TRUE(run.drawsEveryFrame);

  // Played without the window (and without the one pushing its events).
  testing::TempFolder folder;
  RunReplay replay(run, folder.Path());
  ASSERT_TRUE(replay.LoadScene(BuildDesk));
  while (replay.StepFrame()) {
  }
  World& again = replay.GetWorld();
  EXPECT_TRUE(again.Find("Walker")->GetComponent<Walker>()->solved);
  EXPECT_EQ(DeskLines(again), DeskLines(world()));
  EXPECT_EQ(again.Find("Walker")->GetTransform().LocalPosition(), walked.GetTransform().LocalPosition());
  EXPECT_EQ(again.Clock().RealtimeSinceStartup(), world().Clock().RealtimeSinceStartup());
}

}  // namespace
}  // namespace quillow
#endif
