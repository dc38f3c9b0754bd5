#pragma once
// The game's one central input object. It holds at most one gamepad controller and offers its
// buttons, sticks and rumble as static queries any part of the game can call; while the gamepad
// path is off (DeactivateGamePad, the initial setting) or no controller is attached, every query
// answers false or 0 and rumble requests are dropped. It also switches the framework's input
// method (touch / controller), provides the framework's four input hooks with the accelerating
// gamepad cursor, walks the player with the left stick and turns select into a UI submit.
#include <memory>
#include <string>
#include <vector>

#include "game/input/IGameControllerInterface.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Event.h"
#include "platform/core/MathUtil.h"
#include "platform/core/Ref.h"

namespace quillow {

class EventSystem;
class Menu;

class ControllerInputModule : public Behaviour {
 public:
  // Constants.
  static constexpr float MOVEACTIVATIONVALUE = 0.02f;
  static constexpr float speedUpUntil = 2.0f;
  static constexpr bool createUIButtonEvents = true;
  static constexpr bool createUIDirectionEvents = false;

  // The run's static settings and state (one set per World).
  static float& NavigationDeadzone();
  static float& UIListDeadzone();
  static Vector3& Vector3zero();
  static bool& GamePadPlatform();
  static bool& DeactivateGamePad();
  static int& currentInputMethod();
  static int& gamePadFoundCache();
  // The current instance, or null.
  static ControllerInputModule* me();

  // Static gamepad queries: the gate, then the controller's answer.
  static bool GetSelectButtonDown();
  static bool GetSelectButtonUp();
  static bool GetSelectButton();
  static bool GetInspectButtonDown();
  static bool GetInspectButtonUp();
  static bool GetInspectButton();
  static float GetLookStickVertical();
  static float GetLookStickHorizontal();
  static float GetWalkStickHorizontal();
  static float GetWalkStickVertical();
  static bool GetInventoryButton();
  static bool GetInventoryButtonDown();
  static bool GetMenuButton();
  static bool GetMenuButtonDown();
  static bool GetMapButton();
  static bool GetHintButton();
  static bool GetHintButtonUp();
  static bool GetHintButtonDown();
  static bool GetCommentaryButton();
  static bool GetQuickExitButton();
  static bool GetInventoryQuickHideButton();
  static bool GetInventoryQuickNextButton();
  static bool GetInventoryQuickPreviousButton();
  static bool GetCycleHotspotsButton();
  static bool GetBackButtonDown();
  static bool GetAllUnassignedButtons();
  static void DoRumble(float lowAmp, float highAmp);
  static void DoRumbleFile(const std::string& rumbleName, bool loop);
  static void DoRumbleWithRandom(float approxLowAmp, float approxHighAmp);
  static void DoRumbleWithRandomForSide(float approxLowAmp, float approxHighAmp, bool rightSide);
  static void StopRumble();

  // Other static operations.
  static bool GamePadFound();
  static void SetCursorPositionManually(Vector2 pos, bool showCursor);
  static void SetCursorPositionManuallyAsAreaOnScreen(Vector2 pos, bool showCursor);
  static Vector2 GetCursorPos();

  // Instance operations.
  void SetInputMethod(int inputMethod);
  bool GetButtonDown(const std::string& buttonName);
  bool GetButtonUp(const std::string& buttonName);
  bool GetButton(const std::string& buttonName);
  float GetAxis(const std::string& axisName);
  float ModulateSpeed(float val, float usedTime);
  void MoveInDirection(Vector3 moveDirection);
  // The module never registers its hooks by itself: the framework reads its own input.
  void SetDelegates() {}

  // For a platform layer that wants the framework to ask this module for its named buttons and
  // axes: puts GetButtonDown, GetButtonUp, GetButton and GetAxis into the framework's four hook
  // slots. They come out again when the module is destroyed, or on RemoveFrameworkHooks.
  void InstallFrameworkHooks();
  void RemoveFrameworkHooks();
  // True while the framework's hooks are this module's (not replaced since by another).
  bool FrameworkHooksInstalled() const;

  // Attaching a controller is the platform layer's job; the module owns it from then on and
  // prepares it (InitGamePad) as it comes in. Null detaches.
  void AttachController(std::unique_ptr<IGameControllerInterface> controller);
  IGameControllerInterface* theControllerInterface() const { return controller_.get(); }

  // Lifecycle.
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Instance fields.
  float lookInitialTime = 0;
  float timeInPausedState = 0;
  bool pressing = false;
  std::vector<Menu*> menuCache;

 private:
  // The gate every static query passes: path on, platform with gamepads, an instance with a
  // controller. Returns the controller, or null when the gate is closed.
  static IGameControllerInterface* Gate();
  static void SetMe(ControllerInputModule* module);
  // Screen width and height for the cursor placement, the longer side as width: the same cached
  // sides as StartupSettings::ScreenW/ScreenH (platform/device/ScreenSides).
  static Vector2 CursorScreenSize();

  void MoveInDirectionUnguarded(Vector3 moveDirection);
  void SubmitSelected();

  std::unique_ptr<IGameControllerInterface> controller_;
  Ref<EventSystem> currentEventSystem_;
  Subscription sceneLoaded_;
  bool hooksInstalled_ = false;
};

}  // namespace quillow
