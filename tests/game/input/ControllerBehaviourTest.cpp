// Device detection, the TV remote, the Xbox controller's own UI navigation and the Switch
// controller's vibration requests, driven frame by frame through the input manager.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/input/AndroidController.h"
#include "game/input/StandardControllerMac.h"
#include "game/input/SwitchControllerNintendoPlugin.h"
#include "game/input/TVOSController.h"
#include "game/input/XBoxController.h"
#include "platform/core/Behaviour.h"
#include "platform/input/GamepadLayout.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/EventSystem.h"
#include "tests/support/InputDriver.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

// Calls the controller's per-frame upkeep at the start of every frame's update, as the input
// module does.
class Upkeep : public Behaviour {
 public:
  // Not owned: it points at the controller held by the fixture's owned member. Update skips the
  // upkeep while it is null.
  IGameControllerInterface* controller = nullptr;
  void Update() override {
    if (controller) controller->CheckCall();
  }
};

// Holds one controller at a time and keeps it running. Attach hangs an Upkeep component in the
// current world, so stepping frames is enough to drive the controller's CheckCall.
class ControllerTest : public testing::WorldFixture {
 public:
  template <class T>
  T& Attach() {
    auto c = std::make_unique<T>();
    // Taken before the move below, which empties c but leaves the controller at the same address.
    // The reference, and the pointer given to Upkeep, therefore stay valid as long as owned keeps
    // the object.
    T& ref = *c;
    // Assigning destroys the controller attached before. A test that attaches again makes a new
    // world first, so that no Upkeep is stepped with a pointer to the old one.
    owned = std::move(c);
    world().CreateObject("Upkeep").AddComponent<Upkeep>().controller = &ref;
    ref.InitGamePad();
    return ref;
  }

 protected:
  std::unique_ptr<IGameControllerInterface> owned;
  testing::InputDriver input{*this};
};

// Each row gives the controller's own period: 2 s for Android, 1 s for Xbox. The joystick is
// connected only after attaching, so the first look finds nothing and the test can watch the wait
// for the next one.
TEST_F(ControllerTest, DetectionRetriesEveryPeriodUntilAGamepadIsFoundAndThenStays) {
  struct Case {
    const char* label;
    std::function<IGameControllerInterface&(ControllerTest&)> attach;
    float period;
  };
  const Case cases[] = {
      {"Android", [](ControllerTest& t) -> IGameControllerInterface& { return t.Attach<AndroidController>(); }, 2.0f},
      {"XBox", [](ControllerTest& t) -> IGameControllerInterface& { return t.Attach<XBoxController>(); }, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    NewWorld();
    IGameControllerInterface& controller = c.attach(*this);
    EXPECT_FALSE(controller.GamePadFound());
    input.ConnectJoystick(1);
    input.StepFrames(1);
    EXPECT_FALSE(controller.GamePadFound()) << "the timer still runs";
    // Stops just short of the period. For Android this is 1.9 s, and the further 0.15 s below
    // makes 2.05 s; for Xbox it is 0.9 s and then 1.05 s.
    StepSeconds(c.period - 0.1);
    EXPECT_FALSE(controller.GamePadFound());
    StepSeconds(0.15);
    EXPECT_TRUE(controller.GamePadFound());
    input.DisconnectJoystick(1);
    // Two whole periods without a joystick leave time for another detection, so a controller that
    // still looked for pads would change its answer here.
    StepSeconds(c.period * 2);
    EXPECT_TRUE(controller.GamePadFound()) << "a found gamepad is never forgotten";
  }
}

TEST_F(ControllerTest, DetectionCountsUnscaledTime) {
  auto& c = Attach<AndroidController>();
  input.ConnectJoystick(1);
  // Scaled time stands still from here on. The 2.1 s stepped next can get past the 2 s period only
  // if the timer ignores the time scale, which lets a pad be found while the game is paused.
  world().Clock().SetTimeScale(0);
  StepSeconds(2.1);
  EXPECT_TRUE(c.GamePadFound());
}

TEST_F(ControllerTest, MacDetectsOnEveryCallWithoutATimer) {
  auto& c = Attach<StandardControllerMac>();
  EXPECT_FALSE(c.GamePadFound());
  input.ConnectJoystick(1);
  input.StepFrames(1);
  EXPECT_TRUE(c.GamePadFound());
}

// The wait of 2.5 s is longer than Android's 2 s period, so the negative answer comes after a
// detection has had its turn and not merely from a running timer.
TEST_F(ControllerTest, EmptyJoystickNamesAreNoGamepad) {
  auto& c = Attach<AndroidController>();
  input.Manager().SetJoystickNames({"", ""});
  StepSeconds(2.5);
  EXPECT_FALSE(c.GamePadFound());
}

// Starts with a remote as joystick 1 and a gamepad as joystick 2. Both are connected before the
// controller is attached, so the first test can read remoteNo without waiting for a period to
// pass.
class TvRemoteTest : public ControllerTest {
 protected:
  void SetUp() override {
    input.ConnectJoystick(1, "Siri Remote");
    input.ConnectJoystick(2, "Extended Gamepad");
    input.StepFrames(1);
    tv = &Attach<TVOSController>();
  }
  // Makes the remote the active device. The flag changes inside GetSelectButtonDown, so that call
  // is made for its side effect and has to come while button 14 is freshly pressed. A failed
  // ASSERT here leaves only this helper, and the calling test goes on.
  void ActivateRemote() {
    input.PressJoystickButton(1, 14);
    tv->GetSelectButtonDown();
    input.ReleaseJoystickButton(1, 14);
    ASSERT_TRUE(tv->remoteActive);
  }
  TVOSController* tv = nullptr;
};

TEST_F(TvRemoteTest, SelectOnTheRemoteMakesItActiveUntilTheGamepadIsUsed) {
  EXPECT_EQ(tv->remoteNo, std::vector<int>{1});
  ActivateRemote();
  input.PressButton("PadMapiOS");
  // The gamepad's map button is down, but it is not answered while the remote is active. The same
  // press counts further down, once the inspect button has handed control back to the gamepad.
  EXPECT_FALSE(tv->GetMapButton());
  input.ReleaseButton("PadMapiOS");
  input.PressButton("PadInspectiOS");
  // This query does two things: it answers the press and clears remoteActive, which is why the
  // flag is checked after it.
  EXPECT_TRUE(tv->GetInspectButtonDown());
  EXPECT_FALSE(tv->remoteActive);
  input.ReleaseButton("PadInspectiOS");
  input.PressButton("PadMapiOS");
  EXPECT_TRUE(tv->GetMapButton());
  // Select on the gamepad (joystick 2) is no remote press.
  input.ReleaseButton("PadMapiOS");
  ActivateRemote();
  input.PressJoystickButton(2, 14);
  tv->GetSelectButtonDown();
  EXPECT_FALSE(tv->remoteActive);
}

// Once the first detection period is over, the joystick list is compared in every frame, so a
// remote that joins later is still known as a remote when its select is pressed.
TEST_F(TvRemoteTest, DevicesConnectedAfterTheFirstPeriodAreStillToldApart) {
  struct Case {
    const char* label;
    float waitFirst;  // seconds after start-up before the change
    int joystick;
    const char* name;
    bool remote;
  };
  const Case cases[] = {
      {"a remote joins within the first period", 1.0f, 3, "Siri Remote", true},
      {"a remote joins after the first period", 2.5f, 3, "Siri Remote", true},
      {"a remote joins long after start-up", 7.0f, 3, "Siri Remote", true},
      {"a pad joins after the first period", 2.5f, 3, "Extended Gamepad", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    NewWorld();
    // The test framework runs SetUp once per test, so each row calls it by hand to connect the two
    // devices again and attach a new controller in the new world. It also points tv at that
    // controller.
    SetUp();
    StepSeconds(c.waitFirst);
    input.ConnectJoystick(c.joystick, c.name);
    StepSeconds(2.5);
    input.PressJoystickButton(c.joystick, 14);
    // The select press is what tells the devices apart: button 14 sets remoteActive for a joystick
    // known as a remote and leaves it false for a pad.
    tv->GetSelectButtonDown();
    EXPECT_EQ(tv->remoteActive, c.remote);
    input.ReleaseJoystickButton(c.joystick, 14);
  }
}

// A shake takes two strong jolts in opposite directions in successive frames. The first, +2.5 on
// x, is not enough; the second, -2.5, completes it. Reading the hint button uses the shake up, so
// a second read in the same frame answers no.
TEST_F(TvRemoteTest, ShakeCountsAsOneHintPressThenRestsForTwoSeconds) {
  ActivateRemote();
  input.SetAcceleration({2.5f, 0, 0});
  input.StepFrames(1);
  EXPECT_FALSE(TVOSController::shake());
  input.SetAcceleration({-2.5f, 0, 0});
  input.StepFrames(1);
  EXPECT_TRUE(TVOSController::shake());
  input.SetAcceleration({0, 0, 0});
  EXPECT_TRUE(tv->GetHintButtonDown());
  EXPECT_FALSE(tv->GetHintButtonDown()) << "one shake, one hint";
  // Another shake within the two seconds of rest is not seen.
  StepSeconds(0.5);
  input.SetAcceleration({2.5f, 0, 0});
  input.StepFrames(1);
  input.SetAcceleration({-2.5f, 0, 0});
  input.StepFrames(1);
  EXPECT_FALSE(tv->GetHintButtonDown());
}

// Uses the same two jolts as the shake test but puts a level frame between them. That frame alone
// must keep the second jolt from completing a shake.
TEST_F(TvRemoteTest, ACalmFrameBetweenJoltsStartsTheCountAgain) {
  ActivateRemote();
  for (Vector3 a : {Vector3(2.5f, 0, 0), Vector3(0, 0, 0), Vector3(-2.5f, 0, 0)}) {
    input.SetAcceleration(a);
    input.StepFrames(1);
  }
  EXPECT_FALSE(TVOSController::shake());
}

// Follows the delay of 0.3 s: a tilt of 0.9 reads as 0 at first and after another 0.2 s, then as
// the full 0.9 once a further 0.15 s brings the total to about 0.35 s. The stick value is the
// acceleration itself, not scaled.
TEST_F(TvRemoteTest, TiltingTheRemoteWalksAfterThreeTenthsOfASecond) {
  ActivateRemote();
  EXPECT_EQ(tv->GetWalkStickHorizontal(), 0.0f);  // level: the delay starts again
  input.SetAcceleration({0.9f, 0, 0});
  input.StepFrames(1);
  EXPECT_EQ(tv->GetWalkStickHorizontal(), 0.0f);
  StepSeconds(0.2);
  EXPECT_EQ(tv->GetWalkStickHorizontal(), 0.0f);
  StepSeconds(0.15);
  EXPECT_FLOAT_EQ(tv->GetWalkStickHorizontal(), 0.9f);
  EXPECT_EQ(tv->GetWalkStickVertical(), 0.0f);
}

// A selected element that counts the navigation it receives.
class Counter : public Behaviour, public ISubmitHandler, public IMoveHandler {
 public:
  void OnSubmit(BaseEventData&) override { ++submits; }
  void OnMove(AxisEventData& e) override { moves.push_back(e.moveDir); }
  int submits = 0;
  std::vector<MoveDirection> moves;
};

TEST_F(ControllerTest, XboxStickRepeatsMovesEveryThreeTenthsAndSelectRestsThem) {
  LoadScene("Menu", [](World& w) {
    w.CreateObject("EventSystem").AddComponent<EventSystem>();
    w.CreateObject("Resume").AddComponent<Counter>();
  });
  auto* target = world().Find("Resume")->GetComponent<Counter>();
  // Moves and submits go to the selected object, so without this selection the Counter would
  // receive nothing and its zero submits would prove nothing.
  EventSystem::Current(world())->SetSelectedGameObject(&target->GetGameObject());
  input.ConnectJoystick(1);
  input.StepFrames(1);
  auto& xbox = Attach<XBoxController>();
  input.SetJoystickAxis(1, GamepadLayout::AXIS_RIGHT_X, 0.5f);
  input.StepFrames(1);
  // The first move comes at once. With the stick held, repeats follow at about 0.3, 0.6 and 0.9 s:
  // none yet after 0.25 s, two moves in all after 0.35 s and four after 0.95 s.
  EXPECT_EQ(target->moves, std::vector<MoveDirection>{MoveDirection::Right});
  StepSeconds(0.25);
  EXPECT_EQ(target->moves.size(), 1u);
  StepSeconds(0.1);
  EXPECT_EQ(target->moves.size(), 2u);
  StepSeconds(0.6);
  EXPECT_EQ(target->moves.size(), 4u);
  input.SetJoystickAxis(1, GamepadLayout::AXIS_RIGHT_X, 0.0f);
  // The walk stick counts only while the look stick rests on that axis.
  input.SetJoystickAxis(1, GamepadLayout::AXIS_LEFT_X, -0.9f);
  StepSeconds(0.4);
  EXPECT_EQ(target->moves.back(), MoveDirection::Left);
  input.SetJoystickAxis(1, GamepadLayout::AXIS_LEFT_X, 0.0f);
  // Longer than the 0.3 s between repeats, so no rest from the last move remains when A is
  // pressed, and the block time read below comes from the press alone.
  StepSeconds(0.4);
  const std::size_t movesBefore = target->moves.size();
  input.PressJoystickButton(1, GamepadLayout::BUTTON_A);
  EXPECT_EQ(target->submits, 0) << "the input module sends the press's one submit";
  EXPECT_FLOAT_EQ(xbox.blockTime(), XBoxController::SUBMIT_REST_SECONDS);
  EXPECT_EQ(target->moves.size(), movesBefore);
}

TEST(SwitchControllerTest, RumbleCallsRecordTheRequest) {
  // Amplitudes are listed right side first, then left, low before high. The flags follow in the
  // order start, stop, random.
  struct Expect {
    float lowR, highR, lowL, highL;
    bool doRumble, stopRumble, random;
  };
  struct Case {
    const char* label;
    std::function<void(SwitchControllerNintendoPlugin&)> call;
    Expect expect;
  };
  const Case cases[] = {
      {"both sides", [](auto& s) { s.RumbleLowHigh(0.3f, 0.6f); }, {0.3f, 0.6f, 0.3f, 0.6f, true, false, false}},
      {"zero stops", [](auto& s) { s.RumbleLowHigh(0, 0); }, {0, 0, 0, 0, false, true, false}},
      {"random",
       [](auto& s) { s.RumbleLowHighWithRandomFluctuations(0.2f, 0.1f); },
       {0.2f, 0.1f, 0.2f, 0.1f, true, false, true}},
      {"right side only",
       [](auto& s) { s.RumbleLowHighWithRandomFluctuationsForSide(0.5f, 0.2f, true); },
       {0.5f, 0.2f, 0, 0, true, false, true}},
      {"left side only",
       [](auto& s) { s.RumbleLowHighWithRandomFluctuationsForSide(0.5f, 0.2f, false); },
       {0, 0, 0.5f, 0.2f, true, false, true}},
      {"side zero stops",
       [](auto& s) { s.RumbleLowHighWithRandomFluctuationsForSide(0, 0, true); },
       {0, 0, 0, 0, false, true, true}},
      {"stop", [](auto& s) { s.StopRumble(); }, {0, 0, 0, 0, false, true, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // A new plugin for each row, because the flags stay set after a call and an earlier request
    // would show up in the next row.
    SwitchControllerNintendoPlugin s;
    c.call(s);
    EXPECT_FLOAT_EQ(s.lowVibrationAmplitudeRight, c.expect.lowR);
    EXPECT_FLOAT_EQ(s.highVibrationAmplitudeRight, c.expect.highR);
    EXPECT_FLOAT_EQ(s.lowVibrationAmplitudeLeft, c.expect.lowL);
    EXPECT_FLOAT_EQ(s.highVibrationAmplitudeLeft, c.expect.highL);
    EXPECT_EQ(s.doRumble, c.expect.doRumble);
    EXPECT_EQ(s.stopRumble, c.expect.stopRumble);
    EXPECT_EQ(s.randomFluctuations, c.expect.random);
    EXPECT_FALSE(s.doLoop);
  }
  SwitchControllerNintendoPlugin s;
  s.RumbleFile("", true);
  EXPECT_FALSE(s.doLoadedRumble);
  // Any value but 0 would do: it makes visible that asking for a new file sets the position back
  // to the start.
  s.currentSampleLoadedFile = 7;
  s.RumbleFile("door_slam", true);
  EXPECT_TRUE(s.doLoadedRumble);
  EXPECT_EQ(s.currentSampleLoadedFile, 0);
  EXPECT_FALSE(s.GamePadFound());
  // Here the answer follows the count of connected controllers directly, without InitGamePad or a
  // detection period.
  s.connectedControllers = 1;
  EXPECT_TRUE(s.GamePadFound());
  EXPECT_FALSE(s.GetSelectButtonDown());
}

}  // namespace
}  // namespace quillow
