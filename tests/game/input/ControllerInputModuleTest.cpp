// The input module frame by frame: the gamepad gate, the input method switch, the framework's
// input hooks and the cursor ramp, walking by stick, the UI submit and the TV box.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/input/AndroidController.h"
#include "game/input/ControllerInputModule.h"
#include "game/input/SwitchControllerNintendoPlugin.h"
#include "game/input/XBoxController.h"
#include "platform/core/Behaviour.h"
#include "platform/framework/Framework.h"
#include "platform/input/DefaultInputSettings.h"
#include "platform/input/GamepadLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "tests/game/input/InputTestSupport.h"
#include "tests/support/InputDriver.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

using G = GamepadLayout;
using testing::OpenGamepadPath;

// Each test plays in a room with one input module and one player. Tables of cases call NewWorld
// and BuildRoom for each row, which point moduleRef and playerRef at the new objects; references
// taken from an earlier room must not be used after that.
class InputModuleTest : public testing::WorldFixture {
 protected:
  void SetUp() override { BuildRoom(); }

  // The module and the player, who stands at the given point.
  void BuildRoom(Vector3 playerAt = {1, 0, 1}) {
    // The references are filled while the scene is being built, so module() and player() may be
    // used only after LoadScene has returned.
    LoadScene("Room", [this, playerAt](World& w) {
      moduleRef = &testing::AddInputModule(w);
      GameObject& object = w.CreateObject("Player");
      object.GetTransform().SetPosition(playerAt);
      Character& character = object.AddComponent<Character>();
      character.isPlayer = true;
      playerRef = &character;
    });
  }

  ControllerInputModule& module() { return *moduleRef; }
  Character& player() { return *playerRef; }
  // Looked up on each call and not kept, so it follows the fixture to a new world.
  Framework& fw() { return world().Get<Framework>(); }
  InputMethod Method() { return fw().Settings().inputMethod; }

  // Stick y is up = +1 as the game reads it; pads report it downwards.
  void PushWalkStick(float x, float y) {
    input.SetJoystickAxis(1, G::AXIS_LEFT_X, x);
    input.SetJoystickAxis(1, G::AXIS_LEFT_Y, -y);
  }
  // Flips y as PushWalkStick does: a push of (0, 1), meaning up, sets the raw axis to -1.
  void PushLookStick(float x, float y) {
    input.SetJoystickAxis(1, G::AXIS_RIGHT_X, x);
    input.SetJoystickAxis(1, G::AXIS_RIGHT_Y, -y);
  }

  testing::InputDriver input{*this};
  Ref<ControllerInputModule> moduleRef;
  Ref<Character> playerRef;
};

// The gate needs three things together: an attached controller, the deactivate flag cleared and a
// platform with gamepads. The first three rows each lack one of them, and the last has them all.
// Each row then checks the buttons, the stick, the walking and the input method against the same
// answer.
TEST_F(InputModuleTest, GamepadPathIsClosedUnlessOpenedWithAControllerAndTheFlagCleared) {
  struct Case {
    const char* label;
    bool attach;
    bool clearDeactivate;
    bool platformHasGamepads;
    bool open;
  };
  const Case cases[] = {
      {"initial settings, pad connected and controller attached", true, false, true, false},
      {"flag cleared but no controller", false, true, true, false},
      {"platform without gamepads", true, true, false, false},
      {"controller attached and flag cleared", true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    NewWorld();
    BuildRoom();
    EXPECT_TRUE(ControllerInputModule::DeactivateGamePad()) << "every run starts with the path off";
    input.ConnectJoystick(1);
    input.StepFrames(1);
    if (c.attach) module().AttachController(std::make_unique<AndroidController>());
    // The accessor returns a reference to a flag shared by all modules, so the assignment changes
    // the gate itself.
    if (c.clearDeactivate) ControllerInputModule::DeactivateGamePad() = false;
    ControllerInputModule::GamePadPlatform() = c.platformHasGamepads;

    // Asserted so that a row expecting no answer cannot pass merely because the button's name is
    // unknown to the input settings.
    ASSERT_TRUE(input.PressButton("PadSelect"));
    EXPECT_EQ(ControllerInputModule::GetSelectButtonDown(), c.open);
    EXPECT_EQ(ControllerInputModule::GetSelectButton(), c.open);
    EXPECT_EQ(ControllerInputModule::GamePadFound(), c.open);
    input.ReleaseButton("PadSelect");
    EXPECT_EQ(ControllerInputModule::GetSelectButtonUp(), c.open);

    PushWalkStick(0.8f, 0);
    input.StepFrames(2);
    EXPECT_EQ(ControllerInputModule::GetWalkStickHorizontal() > 0.7f, c.open);
    EXPECT_EQ(player().IsMovingAlongPath(), c.open) << "the stick walks only through an open path";
    EXPECT_EQ(Method() == InputMethod::KeyboardOrController, c.open);
  }
}

TEST_F(InputModuleTest, TheNewestModuleAnswersAndAnotherStepsInWhenItIsGone) {
  ControllerInputModule& first = module();
  EXPECT_EQ(ControllerInputModule::me(), &first);
  EXPECT_TRUE(first.GetGameObject().IsPersistent()) << "one module for the whole run";
  ControllerInputModule& second = testing::AddInputModule(world());
  EXPECT_EQ(ControllerInputModule::me(), &second) << "a later module takes over as it is made";

  // For one frame after the destruction no module answers and me() is null. The survivor claims
  // the place in its own update a frame later, so code that uses me() has to allow for that gap.
  world().Destroy(second.GetGameObject());
  input.StepFrames(1);
  EXPECT_EQ(ControllerInputModule::me(), nullptr);
  input.StepFrames(1);
  EXPECT_EQ(ControllerInputModule::me(), &first) << "the remaining one steps in at its next update";
}

TEST_F(InputModuleTest, RumbleReachesTheControllerOnlyThroughAnOpenPath) {
  auto controller = std::make_unique<SwitchControllerNintendoPlugin>();
  // The reference is taken before ownership goes to the module, so the test can still look at the
  // controller's flags afterwards.
  SwitchControllerNintendoPlugin& pad = *controller;
  module().AttachController(std::move(controller));
  ControllerInputModule::DoRumble(0.5f, 0.2f);
  EXPECT_FALSE(pad.doRumble) << "dropped while the path is off";
  ControllerInputModule::DeactivateGamePad() = false;
  ControllerInputModule::DoRumble(0.5f, 0.2f);
  EXPECT_TRUE(pad.doRumble);
  ControllerInputModule::StopRumble();
  EXPECT_TRUE(pad.stopRumble);
}

TEST_F(InputModuleTest, ATouchSwitchesToTouchScreenInEveryFrameButLogsOnlyTheChange) {
  Framework& framework = fw();
  // Set against what touch wants, so that the false read after the touch shows the module cleared
  // it.
  framework.Settings().doubleTapHotspots = true;
  input.TouchBegin({300, 300});
  EXPECT_EQ(Method(), InputMethod::TouchScreen);
  EXPECT_EQ(ControllerInputModule::currentInputMethod(), 2);
  EXPECT_FALSE(framework.Settings().doubleTapHotspots);
  EXPECT_TRUE(framework.Settings().inventoryDragDrop);

  // Something else turns double tap back on while the finger is still down.
  framework.Settings().doubleTapHotspots = true;
  input.StepFrames(3);
  EXPECT_FALSE(framework.Settings().doubleTapHotspots) << "set again in every frame with a touch";
  // The first touch and the three frames after it all set the flags, yet one line is logged,
  // because the log follows a change of method and not each setting.
  EXPECT_EQ(LogCount("setting InputMethod to TouchScreen"), 1u);

  input.TouchEnd();
  input.StepFrames(1);
  framework.Settings().doubleTapHotspots = true;
  input.StepFrames(2);
  EXPECT_TRUE(framework.Settings().doubleTapHotspots) << "left alone once no finger is on the screen";
  EXPECT_EQ(Method(), InputMethod::TouchScreen) << "nothing here switches back to the mouse";

  // Touch support belongs to the device's configuration, so it takes a new world built from a
  // changed configuration. The same touch as before then leaves the method at its initial mouse
  // and keyboard.
  WorldConfig noTouch = DefaultConfig();
  noTouch.device.supportsTouch = false;
  NewWorld(noTouch);
  BuildRoom();
  input.TouchBegin({300, 300});
  EXPECT_EQ(Method(), InputMethod::MouseAndKeyboard) << "a device without touch support ignores fingers";
}

// Methods are passed as numbers: 0 is mouse and keyboard, 1 keyboard or controller, 2 touch
// screen. Drag and drop is off only for 1, and double tap only for 2. The number 7 matches none of
// them and leaves the method and both flags as they were.
TEST_F(InputModuleTest, InputMethodSetsDragAndDropAndDoubleTapToMatch) {
  struct Case {
    InputMethod from;
    bool dragDropBefore;
    int method;
    InputMethod expected;
    bool dragDrop;
    bool doubleTap;
    const char* log;  // null: nothing logged
  };
  const Case cases[] = {
      {InputMethod::MouseAndKeyboard, true, 1, InputMethod::KeyboardOrController, false, true,
       "setting InputMethod to KeyboardOrController"},
      {InputMethod::KeyboardOrController, false, 2, InputMethod::TouchScreen, true, false,
       "setting InputMethod to TouchScreen"},
      {InputMethod::KeyboardOrController, false, 0, InputMethod::MouseAndKeyboard, true, true,
       "setting InputMethod to MouseAndKeyboard"},
      // No change of method: the flags are brought in line all the same, without a log line.
      {InputMethod::TouchScreen, false, 2, InputMethod::TouchScreen, true, false, nullptr},
      {InputMethod::KeyboardOrController, true, 1, InputMethod::KeyboardOrController, false, true, nullptr},
      // Not an input method at all.
      {InputMethod::MouseAndKeyboard, false, 7, InputMethod::MouseAndKeyboard, false, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "from " << InputMethodName(c.from) << " to " << c.method);
    NewWorld();
    BuildRoom();
    FrameworkSettings& settings = fw().Settings();
    settings.inputMethod = c.from;
    settings.inventoryDragDrop = c.dragDropBefore;
    // True in each row beforehand, so a false afterwards can only come from the call. The drag and
    // drop value is likewise the opposite of the expected one in the rows with a valid method.
    settings.doubleTapHotspots = true;
    // Building the room may have logged something already; clearing here makes the counts below
    // cover the one call.
    world().Log().Clear();
    module().SetInputMethod(c.method);
    EXPECT_EQ(settings.inputMethod, c.expected);
    EXPECT_EQ(settings.inventoryDragDrop, c.dragDrop);
    EXPECT_EQ(settings.doubleTapHotspots, c.doubleTap);
    if (c.log) {
      EXPECT_EQ(LogCount(c.log), 1u);
      EXPECT_EQ(ControllerInputModule::currentInputMethod(), c.method);
    } else {
      EXPECT_EQ(LogCount("setting InputMethod to "), 0u);
    }
  }
}

// With hooks in, three names are answered from the pad: InteractionA by button 0, InteractionB by
// button 1 and FlashHotspots by button 2. The mouse and the H key then no longer trigger them,
// while a name such as Submit still goes to the engine's own input.
TEST_F(InputModuleTest, InstalledHooksAnswerTheInteractionButtonsFromTheGamepad) {
  OpenGamepadPath(input, module());
  FrameworkInput& hooks = fw().Input();

  struct Case {
    const char* label;
    bool install;
    std::string button;
    std::string key;
    bool answer;
  };
  const Case cases[] = {
      {"no hooks: the framework reads the mouse", false, "InteractionA", "mouse 0", true},
      {"InteractionA is the pad's select, not the mouse", true, "InteractionA", "mouse 0", false},
      {"InteractionA from the pad", true, "InteractionA", "joystick button 0", true},
      {"InteractionB from the pad", true, "InteractionB", "joystick button 1", true},
      {"InteractionB is not the right mouse button", true, "InteractionB", "mouse 1", false},
      {"FlashHotspots from the pad's hint", true, "FlashHotspots", "joystick button 2", true},
      {"FlashHotspots is not the H key", true, "FlashHotspots", "h", false},
      {"any other name is the engine's own", true, "Submit", "return", true},
      {"any other name is the engine's own, unpressed", true, "Submit", "space", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // One room serves all the rows, so from the third row on the hooks are installed over those
    // already there. Installing again must leave the answers the same.
    if (c.install) module().InstallFrameworkHooks();
    else module().RemoveFrameworkHooks();
    input.PressKey(c.key);
    EXPECT_EQ(hooks.GetButtonDown(c.button), c.answer);
    EXPECT_EQ(hooks.GetButton(c.button), c.answer);
    input.ReleaseKey(c.key);
    // A key that does not answer on the press must not answer on the release either, so the same
    // expectation holds for down, held and up.
    EXPECT_EQ(hooks.GetButtonUp(c.button), c.answer);
    EXPECT_FALSE(hooks.GetButton(c.button));
  }
}

TEST_F(InputModuleTest, InstalledAxisHookRampsOnlyTheTwoCursorAxes) {
  InputSettings table = DefaultInputSettings();
  InputAxis zoom;
  zoom.name = "CursorZoom";
  zoom.type = InputAxisType::JoystickAxis;
  // The extra axis reads the same stick direction as CursorHorizontal. One push therefore gives
  // 0.5 unchanged under this name and a ramped value under the other, which shows that the hook
  // goes by the exact names.
  zoom.axis = G::AXIS_RIGHT_X;
  table.Add(zoom);
  input.Manager().SetSettings(table);
  OpenGamepadPath(input, module());
  module().InstallFrameworkHooks();

  PushWalkStick(0.5f, 0);
  PushLookStick(0.5f, 0);
  input.StepFrames(1);
  FrameworkInput& hooks = fw().Input();
  EXPECT_FLOAT_EQ(hooks.GetAxis("Horizontal"), 0.5f) << "no Cursor in the name: the engine's axis";
  EXPECT_FLOAT_EQ(hooks.GetAxis("CursorZoom"), 0.5f) << "another Cursor name: the engine's axis, no ramp";
  // Worked out: 0.5 of push, times 0.25 at the start of the ramp, times 3, is 0.375.
  EXPECT_FLOAT_EQ(hooks.GetAxis("CursorHorizontal"), 0.375f) << "a quarter of the push, times 3";
  EXPECT_FLOAT_EQ(hooks.GetAxis("CursorVertical"), 0.0f) << "pushed sideways only";
}

TEST_F(InputModuleTest, HooksGoWithTheModule) {
  OpenGamepadPath(input, module());
  module().InstallFrameworkHooks();
  input.PressKey("mouse 0");
  // Shows that the hooks are really in before the module goes; without this the last check would
  // pass even if nothing had been installed.
  EXPECT_FALSE(fw().Input().GetButtonDown("InteractionA"));
  input.ReleaseKey("mouse 0");

  world().Destroy(module().GetGameObject());
  input.StepFrames(1);
  input.PressKey("mouse 0");
  EXPECT_TRUE(fw().Input().GetButtonDown("InteractionA")) << "the framework reads its own input again";
}

// A module that goes takes out only hooks it put in: a newer module's hooks stay in place.
TEST_F(InputModuleTest, AModuleLeavingTakesOutOnlyItsOwnHooks) {
  struct Case {
    const char* label;
    bool destroyFirst;  // the older module goes, else the newer one that installed last
    bool padAnswers;    // InteractionA comes from the pad afterwards, not from the mouse
  };
  const Case cases[] = {{"the older module goes", true, true}, {"the module whose hooks are in goes", false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    NewWorld();
    BuildRoom();
    OpenGamepadPath(input, module());
    ControllerInputModule& older = module();
    // Only the new reference names the second module, since moduleRef still points at the first.
    // It needs a controller of its own, because OpenGamepadPath gave one to the older module only.
    ControllerInputModule& newer = testing::AddInputModule(world());
    newer.AttachController(std::make_unique<AndroidController>());
    older.InstallFrameworkHooks();
    // The order matters: the later call replaces the older module's hooks, so from here on the
    // framework asks the newer one.
    newer.InstallFrameworkHooks();

    world().Destroy((c.destroyFirst ? older : newer).GetGameObject());
    // The first frame lets the destruction take effect, and the second gives the remaining module
    // an update in which it can become the one that answers.
    input.StepFrames(2);
    input.PressKey("mouse 0");
    // The mouse button serves as the probe: it answers InteractionA only when no module's hooks
    // are in place.
    EXPECT_EQ(fw().Input().GetButtonDown("InteractionA"), !c.padAnswers);
    input.ReleaseKey("mouse 0");
    input.PressButton("PadSelect");
    EXPECT_EQ(fw().Input().GetButtonDown("InteractionA"), true) << "the pad's A is InteractionA either way";
    input.ReleaseButton("PadSelect");
  }
}

// The ramp rises from a quarter of full speed to all of it in 2 s. In play the game clock measures
// the push; while paused that clock stands still and the module's own pause timer does. A time
// scale below a tenth counts as paused too, so the cursor stays usable in all three states.
TEST_F(InputModuleTest, CursorRampRunsOnGameTimeAndOnPauseTimeWhilePaused) {
  struct Case {
    const char* label;
    float timeScale;
    Vector2 push;
  };
  const Case cases[] = {{"in play, up", 1.0f, {0, 1}},
                        {"in play, left", 1.0f, {-1, 0}},
                        {"paused, up", 0.0f, {0, 1}},
                        {"paused, right", 0.0f, {1, 0}},
                        {"slowed below a tenth", 0.05f, {1, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    NewWorld();
    BuildRoom();
    // Quarter-second frames make the ramp's times round numbers: four frames are one second.
    host().SetFrameSeconds(0.25f);
    OpenGamepadPath(input, module());
    module().InstallFrameworkHooks();
    input.StepFrames(2);
    world().Clock().SetTimeScale(c.timeScale);
    FrameworkInput& hooks = fw().Input();

    // A full push along one axis, on the default 1920-pixel-wide screen. The framework asks for
    // both axes every frame; the resting one must not restart the push.
    PushLookStick(c.push.x, c.push.y);
    struct Point {
      int frames;
      float expected;
    };
    // The slowed run's game time moves on a little too: 0.05 s per second on top.
    const float drift = c.timeScale > 0 && c.timeScale < 0.1f ? 0.05f * 0.5f * 0.75f * 3.0f : 0.0f;
    // Frames are counted from the row before. The first frame of the push is time 0 and gives 0.25
    // * 3 = 0.75. Four more make 1 s: 0.625 * 3 = 1.875. Another four reach 2 s and the full 3.0,
    // and the last eight show that it stays there. In the slowed row the second value is 1.93125,
    // which is 0.05625 of drift on top.
    const Point points[] = {{1, 0.75f}, {4, 1.875f + drift}, {4, 3.0f}, {8, 3.0f}};
    for (const Point& p : points) {
      input.StepFrames(p.frames);
      EXPECT_NEAR(hooks.GetAxis("CursorHorizontal"), p.expected * c.push.x, 1e-4f);
      EXPECT_NEAR(hooks.GetAxis("CursorVertical"), p.expected * c.push.y, 1e-4f);
    }

    PushLookStick(0, 0);
    input.StepFrames(1);
    EXPECT_FLOAT_EQ(hooks.GetAxis("CursorHorizontal"), 0.0f);
    EXPECT_FLOAT_EQ(module().lookInitialTime, 0.0f);
    // The pause timer is cleared one frame later than the start time of the push, so it needs this
    // second frame at rest. The next test plays in exactly that gap.
    input.StepFrames(1);
    EXPECT_FLOAT_EQ(module().timeInPausedState, 0.0f) << "the pause timer ends with the push";

    PushLookStick(1, 0);
    input.StepFrames(1);
    EXPECT_NEAR(hooks.GetAxis("CursorHorizontal"), 0.75f, 1e-4f) << "a new push starts slow again";
  }
}

// The framework moves its gamepad cursor before the module's update, so a push that comes back
// in the very next frame after a release starts its ramp on the pause timer that has run up; once
// the game goes on, that timer is gone. The cursor must still go the way the stick points.
TEST_F(InputModuleTest, TheCursorFollowsTheStickWhenThePauseEndsDuringAPush) {
  struct Case {
    const char* label;
    float pausedSeconds;  // of the first push, before the stick is let go for one frame
    Vector2 push;
  };
  const Case cases[] = {
      {"short first push, right", 0.5f, {1, 0}},
      {"long first push, right", 4.0f, {1, 0}},
      {"long first push, down", 4.0f, {0, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    NewWorld();
    BuildRoom();
    host().SetFrameSeconds(0.25f);
    OpenGamepadPath(input, module());
    module().InstallFrameworkHooks();
    CursorSystem& cursor = fw().Cursor();
    // The framework moves its gamepad cursor only with the cursor system on, and this test
    // measures that cursor and not the hook's raw values.
    cursor.SetCursorSystemOn(true);
    input.StepFrames(2);

    world().Clock().SetTimeScale(0);
    PushLookStick(c.push.x, c.push.y);
    // At 0.25 s a frame, the short push lasts 2 frames and the long one 16, so the pause timer has
    // run up by different amounts when the second push begins.
    input.StepFrames(static_cast<int>(c.pausedSeconds / 0.25f));
    PushLookStick(0, 0);
    // One frame of rest and no more: a second one would clear the pause timer and the case under
    // test would not arise.
    input.StepFrames(1);
    PushLookStick(c.push.x, c.push.y);
    input.StepFrames(4);
    // The game goes on while the stick is still held, about a second into the second push, so the
    // ramp has to pass from one clock to the other in the middle of it.
    world().Clock().SetTimeScale(1);

    const Vector2 centre{960, 540};
    for (int frame = 0; frame < 12; ++frame) {
      SCOPED_TRACE(::testing::Message() << "frame " << frame << " after the pause");
      // Put back to the centre before each step, so that the distance read is one frame's movement
      // and the screen's edge cannot hold the cursor.
      cursor.SetGamepadCursorPosition(centre);
      input.StepFrames(1);
      const Vector2 moved = cursor.GamepadCursorPosition() - centre;
      // The product is positive when the movement has a part along the push. For a push down, (0,
      // -1), the cursor's y has to fall. Zero fails as well, so a cursor that stands still is also
      // caught. Twelve frames are 3 s, longer than the whole ramp.
      EXPECT_GT(glm::dot(moved, c.push), 0.0f) << "moved by " << moved.x << ", " << moved.y;
    }
  }
}

// The result is val * (0.25 + 0.75 * t / 2) * 3 * width / 1920, with t held at 2 s. For -0.5 after
// 1 s that is -0.5 * 0.625 * 3 = -0.9375, so the sign of the push is kept. Half the width halves
// the speed and twice the width doubles it. The row at 1.999 s checks that there is no jump where
// the ramp ends.
TEST_F(InputModuleTest, ModulateSpeedScalesTheRampToTheScreenWidth) {
  struct Case {
    float val;
    float usedTime;
    int screenWidth;
    float expected;
  };
  const Case cases[] = {
      {1, 0, 1920, 0.75f}, {1, 1, 1920, 1.875f},       {1, 1.999f, 1920, 2.99888f}, {1, 2, 1920, 3.0f},
      {1, 9, 1920, 3.0f},  {-0.5f, 1, 1920, -0.9375f}, {1, 0, 960, 0.375f},         {1, 2, 3840, 6.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.val << " after " << c.usedTime << " s on " << c.screenWidth);
    world().Screen().SetSize(c.screenWidth, 1080);
    EXPECT_NEAR(module().ModulateSpeed(c.val, c.usedTime), c.expected, 1e-4f);
  }
}

// The target is one stick vector away from the player, with stick x on world x, stick y on world z
// and the height kept. From (1, 0.5, 1) a stick of (0, -0.6) leads to (1, 0.5, 0.4). With a free
// run lock the length decides: 0.6 walks and (0.6, 0.7), about 0.92, runs. The other two locks
// override the length, so 0.42 runs and 1.0 walks.
TEST_F(InputModuleTest, WalkStickMovesThePlayerTowardTheStickDirectionOnTheGround) {
  struct Case {
    Vector3 start;
    Vector2 stick;
    RunLock lock;
    bool run;
  };
  const Case cases[] = {
      {{1, 0, 1}, {0.5f, 0}, RunLock::Free, false},         {{1, 0.5f, 1}, {0, -0.6f}, RunLock::Free, false},
      {{-2, 0, 3}, {0.6f, 0.7f}, RunLock::Free, true},  // past the drag run threshold
      {{-2, 0, 3}, {0.3f, 0.3f}, RunLock::AlwaysRun, true}, {{-2, 0, 3}, {0.8f, 0.6f}, RunLock::AlwaysWalk, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "stick " << c.stick.x << ", " << c.stick.y);
    NewWorld();
    BuildRoom(c.start);
    fw().Settings().runLock = c.lock;
    OpenGamepadPath(input, module());
    PushWalkStick(c.stick.x, c.stick.y);
    input.StepFrames(1);
    // Asserted because the next line takes the last path point, which does not exist for a player
    // who is standing still.
    ASSERT_TRUE(player().IsMovingAlongPath());
    const Vector3 target = player().PathPoints().back();
    EXPECT_NEAR(target.x, c.start.x + c.stick.x, 1e-5f);
    EXPECT_NEAR(target.y, c.start.y, 1e-5f);
    EXPECT_NEAR(target.z, c.start.z + c.stick.y, 1e-5f);
    EXPECT_EQ(player().IsRunning(), c.run);
    EXPECT_EQ(Method(), InputMethod::KeyboardOrController);
  }
}

// A nudge of length 0.07 is too small to set a new target, but it does slow a walk under way. An
// exact zero is different: it changes nothing, so walks started by other means are not cut short
// by a resting stick.
TEST_F(InputModuleTest, ASmallNudgeSlowsAMovingPlayerDown) {
  player().MoveToPoint({6, 0, 1});
  input.StepFrames(1);
  module().MoveInDirection({0.05f, 0.05f, 0});
  EXPECT_EQ(player().GetState(), CharacterState::Decelerate);
  module().MoveInDirection({0, 0, 0});
  EXPECT_EQ(player().GetState(), CharacterState::Decelerate) << "a resting stick leaves the player alone";
}

TEST_F(InputModuleTest, NoWalkingWhileAZoomOutMenuIsOn) {
  Menu& zoom = fw().Menus().CreateMenu("Map Zoom Out");
  OpenGamepadPath(input, module());
  zoom.TurnOn(false);
  PushWalkStick(0.8f, 0);
  input.StepFrames(3);
  EXPECT_FALSE(player().IsMovingAlongPath());

  // The stick has been held all along, so closing the menu is enough for the walk to start in the
  // next frame.
  zoom.TurnOff(false);
  input.StepFrames(1);
  EXPECT_TRUE(player().IsMovingAlongPath());
}

TEST_F(InputModuleTest, ZoomOutMenusAreLookedUpAgainAfterEachSceneLoadWhileEnabled) {
  Menu& zoom = fw().Menus().CreateMenu("Zoom Out");
  module().MoveInDirection({0.5f, 0, 0});
  // The first movement fills the cache, and later ones use it until a scene load empties it.
  EXPECT_EQ(module().menuCache, std::vector<Menu*>{&zoom});

  world().RegisterScene("Next", [](World& w) { w.CreateObject("Player").AddComponent<Character>().isPlayer = true; });
  world().LoadSceneNow("Next");
  EXPECT_TRUE(module().menuCache.empty());

  module().MoveInDirection({0.5f, 0, 0});
  module().SetEnabled(false);
  world().LoadSceneNow("Next");
  // The entry left over from before the load is still there, because the module was disabled when
  // the scene changed.
  EXPECT_EQ(module().menuCache.size(), 1u) << "a disabled module does not listen";
}

// A module asleep during a scene load did not hear of it; when it wakes, the new scene's zoom
// views must still stop the walking.
TEST_F(InputModuleTest, AModuleWokenAfterASceneLoadFindsTheNewScenesZoomOutMenus) {
  fw().Menus().CreateMenu("Room Zoom Out");
  OpenGamepadPath(input, module());
  module().MoveInDirection({0.5f, 0, 0});
  // The cache must hold the old scene's menu here. With an empty one the later movement would look
  // the menus up anyway, and the test would show nothing about waking.
  ASSERT_EQ(module().menuCache.size(), 1u);

  module().SetEnabled(false);
  world().RegisterScene("Map", [this](World& w) {
    fw().Menus().CreateMenu("Map Zoom Out").TurnOn(false);
    GameObject& object = w.CreateObject("Player");
    object.GetTransform().SetPosition({1, 0, 1});
    Character& character = object.AddComponent<Character>();
    character.isPlayer = true;
    // The reference has to follow the new scene's player, since the check at the end is about that
    // one and not the first room's.
    playerRef = &character;
  });
  world().LoadSceneNow("Map");
  module().SetEnabled(true);
  PushWalkStick(0.8f, 0);
  input.StepFrames(3);
  EXPECT_FALSE(player().IsMovingAlongPath()) << "the map's zoom view is open";
}

TEST_F(InputModuleTest, NoWalkingOutsideGameplay) {
  struct Case {
    const char* label;
    std::function<void(Framework&)> block;
  };
  const Case cases[] = {
      {"paused", [](Framework& f) { f.State().SetPaused(true); }},
      {"direct control locked", [](Framework& f) { f.State().SetDirectControlLocked(true); }},
      {"input system off", [](Framework& f) { f.Input().SetInputSystemOn(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    NewWorld();
    BuildRoom();
    // The path is opened first, so the pad itself is ready to walk the player and only the row's
    // block can stop it.
    OpenGamepadPath(input, module());
    c.block(fw());
    PushWalkStick(0.8f, 0);
    input.StepFrames(2);
    EXPECT_FALSE(player().IsMovingAlongPath());
  }
}

// Asks the module whether a gamepad is there, several times in each frame, as many callers would.
class GamePadAsker : public Behaviour {
 public:
  std::vector<bool> answers;
  void Update() override {
    for (int i = 0; i < 3; ++i) answers.push_back(ControllerInputModule::GamePadFound());
  }
};

// Counts the questions that reach the controller and passes them on, so the detection itself
// behaves as in the plain Android controller.
class CountingAndroidController : public AndroidController {
 public:
  int asked = 0;
  bool GamePadFound() override {
    ++asked;
    return AndroidController::GamePadFound();
  }
};

TEST_F(InputModuleTest, GamePadFoundAsksTheControllerAtMostOncePerFrame) {
  struct Case {
    const char* label;
    bool pad;
    bool touching;
  };
  const Case cases[] = {
      {"pad connected", true, false},
      {"no pad", false, false},
      {"touching, so the module itself does not ask", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    NewWorld();
    BuildRoom();
    CountingAndroidController& controller = OpenGamepadPath<CountingAndroidController>(input, module(), c.pad);
    GamePadAsker& asker = world().CreateObject("Asker").AddComponent<GamePadAsker>();
    if (c.touching) input.TouchBegin({10, 10});
    // Opening the path and starting the touch may already have asked the controller, so counting
    // begins here.
    controller.asked = 0;
    input.StepFrames(5);
    // In five frames the asker puts 15 questions, yet the controller hears one per frame. In the
    // touching row the module does not ask, so the asker's first question of a frame reaches the
    // controller and the other two share its answer.
    EXPECT_EQ(controller.asked, 5);
    EXPECT_EQ(asker.answers.back(), c.pad);
  }
}

// The per-frame answer is refreshed by a module's update; when no module runs any more, a closed
// path or a missing module must still answer no.
TEST_F(InputModuleTest, GamePadFoundAnswersNoOnceThePathIsClosedEvenWithNoModuleRunning) {
  struct Case {
    const char* label;
    std::function<void()> close;
  };
  // The rows call module() only when they are run, so they act on the room built for that row.
  // With the module destroyed or inactive, no update refreshes the stored answer, and the query
  // itself has to notice that the path is closed.
  const Case cases[] = {
      {"the module is destroyed", [this] { world().Destroy(module().GetGameObject()); }},
      {"the path is switched off while the module's object is inactive",
       [this] {
         module().GetGameObject().SetActive(false);
         ControllerInputModule::DeactivateGamePad() = true;
       }},
      {"the path is switched off", [] { ControllerInputModule::DeactivateGamePad() = true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    NewWorld();
    BuildRoom();
    OpenGamepadPath(input, module());
    input.StepFrames(1);
    // Makes sure that a yes has been given before closing; otherwise the no below could come from
    // a pad that was not found in the first place.
    ASSERT_TRUE(ControllerInputModule::GamePadFound());
    c.close();
    input.StepFrames(2);
    EXPECT_FALSE(ControllerInputModule::GamePadFound());
  }
}

TEST_F(InputModuleTest, AnAndroidTelevisionCountsAsHavingAGamepad) {
  struct Case {
    TargetPlatform platform;
    bool television;
    bool pad;
    bool open;
    bool found;
  };
  const Case cases[] = {
      {TargetPlatform::Android, true, false, true, true},
      {TargetPlatform::Android, false, false, true, false},
      {TargetPlatform::Android, false, true, true, true},
      {TargetPlatform::Android, true, false, false, false},  // the gate comes first
      {TargetPlatform::Desktop, true, false, true, false},   // only Android has the TV service
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << TargetPlatformName(c.platform) << (c.television ? " TV" : "")
                                      << (c.pad ? " with pad" : "") << (c.open ? "" : " path closed"));
    // Platform and television are set in the configuration before the world is made, since the new
    // world is built from it.
    WorldConfig config = DefaultConfig();
    config.device.platform = c.platform;
    config.device.isTelevision = c.television;
    NewWorld(config);
    BuildRoom();
    OpenGamepadPath(input, module(), c.pad);
    // Comes after OpenGamepadPath, which clears the flag; the other way round, the row with a
    // closed path would be open.
    ControllerInputModule::DeactivateGamePad() = !c.open;
    input.StepFrames(1);
    EXPECT_EQ(ControllerInputModule::GamePadFound(), c.found);

    // A TV box's stick drives the input method like any pad.
    PushLookStick(0.5f, 0);
    input.StepFrames(1);
    EXPECT_EQ(Method() == InputMethod::KeyboardOrController, c.found);
  }
}

// A button that counts its clicks, selected in the scene's event system.
struct SubmitScene {
  // Shared with the button's listener, which keeps its own copy of the pointer. The count can thus
  // be read even after the scene and its button are gone.
  std::shared_ptr<int> clicks = std::make_shared<int>(0);
  void Build(World& w) {
    EventSystem& es = w.CreateObject("EventSystem").AddComponent<EventSystem>();
    GameObject& ok = w.CreateObject("OK");
    ok.AddComponent<Button>().onClick.AddListener([count = clicks] { ++*count; });
    es.SetFirstSelectedGameObject(&ok);
  }
};

// Both the input module and the Xbox controller react to select, so the danger is a double click
// or, while the controller's navigation rests, none at all. Each row expects one click in the
// frame of the press and no more after the release.
TEST_F(InputModuleTest, SelectSubmitsTheSelectedElementOncePerPress) {
  struct Case {
    const char* label;
    bool xbox;
    bool stickMovedJustBefore;
    int submits;
  };
  const Case cases[] = {{"Android", false, false, 1},
                        {"Xbox, which navigates by itself too", true, false, 1},
                        {"Xbox, pressed while its stick navigation rests", true, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    NewWorld();
    SubmitScene scene;
    LoadScene("Menu", [&](World& w) {
      moduleRef = &testing::AddInputModule(w);
      scene.Build(w);
    });
    if (c.xbox) OpenGamepadPath<XBoxController>(input, module());
    else OpenGamepadPath<AndroidController>(input, module());
    input.StepFrames(1);
    if (c.stickMovedJustBefore) {
      // One frame of stick movement starts the Xbox controller's rest between moves. The press
      // follows straight after the stick is let go, well within that rest.
      PushLookStick(0.5f, 0);
      input.StepFrames(1);
      PushLookStick(0, 0);
    }
    ASSERT_TRUE(input.PressButton("PadSelect"));
    EXPECT_EQ(*scene.clicks, c.submits) << "all in the frame of the press";
    input.ReleaseButton("PadSelect");
    input.StepFrames(2);
    EXPECT_EQ(*scene.clicks, c.submits);
  }
}

TEST_F(InputModuleTest, WithoutEventSystemOrSelectionSelectSubmitsNothing) {
  SubmitScene scene;
  LoadScene("Menu", [&](World& w) {
    moduleRef = &testing::AddInputModule(w);
    scene.Build(w);
  });
  OpenGamepadPath(input, module());
  input.StepFrames(1);
  EventSystem::Current(world())->SetSelectedGameObject(nullptr);
  input.TapButton("PadSelect");
  EXPECT_EQ(*scene.clicks, 0);

  // The selection is put back first, so that in the second half the missing event system alone is
  // what stops the submit.
  EventSystem::Current(world())->SetSelectedGameObject(world().Find("OK"));
  world().Destroy(*EventSystem::Current(world()));
  input.StepFrames(1);
  input.TapButton("PadSelect");
  EXPECT_EQ(*scene.clicks, 0);
}

// The area is a fraction of the screen: x times the longer side, and y counted down from the top
// of the shorter one. For (0.25, 0.1) that is 0.25 * 1920 = 480 and 0.9 * 1080 = 972, the same for
// 1920x1080 and 1080x1920.
TEST_F(InputModuleTest, CursorPlacementUsesTheLongerScreenSideAsWidth) {
  struct Case {
    int width, height;
    Vector2 area;
    Vector2 expected;
  };
  const Case cases[] = {
      {1920, 1080, {0.5f, 0.5f}, {960, 540}},
      {1920, 1080, {0.25f, 0.1f}, {480, 972}},  // y counts from the top
      {1080, 1920, {0.25f, 0.1f}, {480, 972}},  // a portrait screen is measured lying down
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
    NewWorld();
    BuildRoom();
    world().Screen().SetSize(c.width, c.height);
    // Switched off beforehand to show that placing the cursor with false leaves the system off;
    // the call with true at the end switches it on.
    fw().Cursor().SetCursorSystemOn(false);
    ControllerInputModule::SetCursorPositionManuallyAsAreaOnScreen(c.area, false);
    EXPECT_FALSE(fw().Cursor().CursorSystemOn());
    const Vector2 placed = fw().Cursor().GamepadCursorPosition();
    EXPECT_NEAR(placed.x, c.expected.x, 1e-3f);
    EXPECT_NEAR(placed.y, c.expected.y, 1e-3f);
  }
  ControllerInputModule::SetCursorPositionManually({12, 34}, true);
  EXPECT_TRUE(fw().Cursor().CursorSystemOn());
  // The cursor's position is read under the controller method, where GetCursorPos answers with the
  // gamepad cursor just placed.
  fw().Settings().inputMethod = InputMethod::KeyboardOrController;
  EXPECT_EQ(ControllerInputModule::GetCursorPos(), Vector2(12, 34));
}

}  // namespace
}  // namespace quillow
