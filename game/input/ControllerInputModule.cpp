#include "game/input/ControllerInputModule.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "platform/core/World.h"
#include "platform/device/ScreenSides.h"
#include "platform/framework/Framework.h"
#include "platform/input/InputManager.h"
#include "platform/ui/EventSystem.h"

namespace quillow {

void ControllerInputModule::Awake() {
  GetWorld().DontDestroyOnLoad(GetGameObject());
  SetMe(this);
}

void ControllerInputModule::OnEnable() {
  // Menus belong to their scene as far as the cache is concerned: look them up again after a load.
  sceneLoaded_ = GetWorld().SceneLoaded.Subscribe([this](const std::string&) { menuCache.clear(); });
  // A load while this module was disabled went unheard; the cache may be an older scene's.
  menuCache.clear();
}

void ControllerInputModule::OnDisable() { sceneLoaded_.Reset(); }

void ControllerInputModule::OnDestroy() { RemoveFrameworkHooks(); }

void ControllerInputModule::AttachController(std::unique_ptr<IGameControllerInterface> controller) {
  controller_ = std::move(controller);
  if (controller_) controller_->InitGamePad();
}

void ControllerInputModule::Update() {
  if (!me()) SetMe(this);
  gamePadFoundCache() = -1;
  if (controller_) controller_->CheckCall();

  World& world = GetWorld();
  const GameClock& clock = world.Clock();
  // Game time stands still in pause, so the cursor ramp runs on the unscaled time counted here.
  if (clock.TimeScale() < 0.1f && pressing) timeInPausedState += clock.UnscaledDeltaTime();
  else timeInPausedState = 0;

  InputManager& input = world.Get<InputManager>();
  if (input.TouchSupported() && input.TouchCount() > 0) {
    SetInputMethod(static_cast<int>(InputMethod::TouchScreen));
    return;
  }
  if (!controller_ || !GamePadFound()) return;

  const float lookH = controller_->GetLookStickHorizontal();
  const float lookV = controller_->GetLookStickVertical();
  const float walkH = controller_->GetWalkStickHorizontal();
  const float walkV = controller_->GetWalkStickVertical();
  const bool select = controller_->GetSelectButton();
  const bool inspect = controller_->GetInspectButton();
  const bool inventory = controller_->GetInventoryButton();
  const bool menu = controller_->GetMenuButton();

  const float walk = glm::length(Vector2{walkH, walkV});
  const float look = glm::length(Vector2{lookH, lookV});
  const bool inUse = select || inspect || walk > MOVEACTIVATIONVALUE || look > MOVEACTIVATIONVALUE || inventory || menu;
  if (inUse) {
    SetInputMethod(static_cast<int>(InputMethod::KeyboardOrController));
    if (walk > 0.1f) MoveInDirection({walkH, walkV, 0});
  } else {
    pressing = false;
  }

  if (createUIButtonEvents && controller_->GetSelectButtonDown()) SubmitSelected();
}

void ControllerInputModule::SubmitSelected() {
  EventSystem* eventSystem = currentEventSystem_.Get();
  if (!eventSystem) {
    eventSystem = EventSystem::Current(GetWorld());
    currentEventSystem_ = eventSystem;
  }
  if (!eventSystem) return;
  if (GameObject* selected = eventSystem->CurrentSelectedGameObject()) eventSystem->SendSubmit(*selected);
}

bool ControllerInputModule::GamePadFound() {
  int& cache = gamePadFoundCache();
  // The gate first: it asks no device, and the frame's answer is only refreshed by a module's
  // update, so with the module gone or asleep a "yes" kept from before would never go away.
  IGameControllerInterface* controller = Gate();
  if (!controller) {
    cache = 0;
    return false;
  }
  if (cache == 0) return false;
  if (cache == 1) return true;
  if (controller->GamePadFound()) {
    cache = 1;
    return true;
  }
  // A TV box is steered by its remote or a pad, so it counts as having one even when the
  // controller has not seen a joystick yet.
  World& world = World::Current();
  const bool television = world.System().Platform() == TargetPlatform::Android &&
                          world.TvMode().GetCurrentModeType() == TvModeBridge::UI_MODE_TYPE_TELEVISION;
  cache = television ? 1 : 0;
  return television;
}

void ControllerInputModule::SetInputMethod(int inputMethod) {
  if (inputMethod < static_cast<int>(InputMethod::MouseAndKeyboard) ||
      inputMethod > static_cast<int>(InputMethod::TouchScreen))
    return;
  const auto method = static_cast<InputMethod>(inputMethod);
  FrameworkSettings& settings = GetWorld().Get<Framework>().Settings();
  if (settings.inputMethod != method) {
    settings.inputMethod = method;
    currentInputMethod() = inputMethod;
    GetWorld().Log().Info(std::string("setting InputMethod to ") + InputMethodName(method));
  }
  if (method == InputMethod::KeyboardOrController) {
    if (settings.inventoryDragDrop) settings.inventoryDragDrop = false;
    return;
  }
  if (!settings.inventoryDragDrop) settings.inventoryDragDrop = true;
  if (method == InputMethod::TouchScreen) settings.doubleTapHotspots = false;
}

bool ControllerInputModule::GetButtonDown(const std::string& buttonName) {
  if (buttonName == "InteractionA") return GetSelectButtonDown();
  if (buttonName == "InteractionB") return GetInspectButtonDown();
  if (buttonName == "FlashHotspots") return GetHintButtonDown();
  return GetWorld().Get<InputManager>().GetButtonDown(buttonName);
}

bool ControllerInputModule::GetButtonUp(const std::string& buttonName) {
  if (buttonName == "InteractionA") return GetSelectButtonUp();
  if (buttonName == "InteractionB") return GetInspectButtonUp();
  if (buttonName == "FlashHotspots") return GetHintButtonUp();
  return GetWorld().Get<InputManager>().GetButtonUp(buttonName);
}

bool ControllerInputModule::GetButton(const std::string& buttonName) {
  if (buttonName == "InteractionA") return GetSelectButton();
  if (buttonName == "InteractionB") return GetInspectButton();
  if (buttonName == "FlashHotspots") return GetHintButton();
  return GetWorld().Get<InputManager>().GetButton(buttonName);
}

float ControllerInputModule::GetAxis(const std::string& axisName) {
  InputManager& input = GetWorld().Get<InputManager>();
  if (axisName.find("Cursor") == std::string::npos) return input.GetAxis(axisName);
  float primary = 0;
  float other = 0;
  if (axisName == "CursorHorizontal") {
    primary = GetLookStickHorizontal();
    other = GetLookStickVertical();
  } else if (axisName == "CursorVertical") {
    primary = GetLookStickVertical();
    other = GetLookStickHorizontal();
  } else {
    return input.GetAxis(axisName);
  }

  const GameClock& clock = GetWorld().Clock();
  if (std::fabs(primary) + std::fabs(other) > 0.001f) {
    float t = static_cast<float>(clock.Time());
    if (clock.TimeScale() < 0.1f) {
      pressing = true;
      t += timeInPausedState;
    }
    if (lookInitialTime < 0.0001f) lookInitialTime = t;
    // A push that began on the pause timer outlives it when the game goes on: the clock is then
    // behind the start of the push, and the ramp would turn the cursor against the stick. Such a
    // push starts its ramp again from now.
    if (t < lookInitialTime) lookInitialTime = t;
    return ModulateSpeed(primary, t - lookInitialTime);
  }
  if (lookInitialTime > 0.0001f) lookInitialTime = 0;
  return primary;
}

float ControllerInputModule::ModulateSpeed(float val, float usedTime) {
  // A quarter of the stick at first, rising to all of it over speedUpUntil seconds, so the cursor
  // can be placed finely and still crosses the screen quickly; scaled to a 1920-pixel screen.
  const float ramped = usedTime < speedUpUntil ? val * 0.25f + usedTime * 0.5f * val * 0.75f : val;
  return ramped * 3.0f * (static_cast<float>(GetWorld().Screen().Width()) / 1920.0f);
}

void ControllerInputModule::MoveInDirection(Vector3 moveDirection) {
  try {
    MoveInDirectionUnguarded(moveDirection);
  } catch (const std::exception& e) {
    GetWorld().Log().Exception(std::string("MoveInDirection: ") + e.what());
  } catch (...) {
    GetWorld().Log().Exception("MoveInDirection: unknown error");
  }
}

void ControllerInputModule::MoveInDirectionUnguarded(Vector3 moveDirection) {
  Framework& framework = GetWorld().Get<Framework>();
  GameState& state = framework.State();
  if (!state.CanDirectlyControlPlayer() || state.IsInSkippableCutscene() || state.IsPaused() || !state.IsInGameplay())
    return;

  if (menuCache.empty())
    for (const auto& menu : framework.Menus().All())
      if (menu->Title().find("Zoom Out") != std::string::npos) menuCache.push_back(menu.get());
  // No walking while a zoomed-out view is open.
  for (const Menu* menu : menuCache)
    if (menu && menu->IsOn()) return;

  if (VectorsEqual(moveDirection, Vector3zero())) return;
  Character* player = framework.Player();
  if (!player) return;

  // The stick's up is the room's depth.
  const Vector3 direction{moveDirection.x, 0, moveDirection.y};
  const Vector3 position = player->Position();
  const Vector3 target = position + direction;
  if (VectorsEqual(target, Vector3zero())) return;

  const float length = glm::length(direction);
  if (length > 0.1f) {
    const FrameworkSettings& settings = framework.Settings();
    const bool run = settings.runLock == RunLock::AlwaysRun ||
                     (settings.runLock != RunLock::AlwaysWalk && length > settings.dragRunThreshold);
    player->MoveAlongPoints(framework.Navigation().GetPointsArray(position, target), run);
  } else if (player->GetState() == CharacterState::Move) {
    player->SetState(CharacterState::Decelerate);
  }
}

void ControllerInputModule::InstallFrameworkHooks() {
  FrameworkInput& input = GetWorld().Get<Framework>().Input();
  // The hooks hold the module weakly: should it be gone before they are taken out, the engine's
  // own input answers.
  Ref<ControllerInputModule> self(this);
  World* world = &GetWorld();
  input.SetButtonDownHook([self, world](const std::string& name) {
    ControllerInputModule* module = self.Get();
    return module ? module->GetButtonDown(name) : world->Get<InputManager>().GetButtonDown(name);
  });
  input.SetButtonUpHook([self, world](const std::string& name) {
    ControllerInputModule* module = self.Get();
    return module ? module->GetButtonUp(name) : world->Get<InputManager>().GetButtonUp(name);
  });
  input.SetButtonHook([self, world](const std::string& name) {
    ControllerInputModule* module = self.Get();
    return module ? module->GetButton(name) : world->Get<InputManager>().GetButton(name);
  });
  input.SetAxisHook([self, world](const std::string& name) {
    ControllerInputModule* module = self.Get();
    return module ? module->GetAxis(name) : world->Get<InputManager>().GetAxis(name);
  });
  input.SetHooksOwner(this);
  hooksInstalled_ = true;
}

bool ControllerInputModule::FrameworkHooksInstalled() const {
  Framework* framework = GetWorld().TryGet<Framework>();
  return hooksInstalled_ && framework && framework->Input().HooksOwner() == this;
}

void ControllerInputModule::RemoveFrameworkHooks() {
  if (!hooksInstalled_) return;
  hooksInstalled_ = false;
  // Another module (or the platform layer) may have put its own hooks in since: leave those.
  if (Framework* framework = GetWorld().TryGet<Framework>())
    if (framework->Input().HooksOwner() == this) framework->Input().ClearHooks();
}

void ControllerInputModule::SetCursorPositionManually(Vector2 pos, bool showCursor) {
  CursorSystem& cursor = World::Current().Get<Framework>().Cursor();
  cursor.SetGamepadCursorPosition(pos);
  if (showCursor) cursor.SetCursorSystemOn(true);
}

void ControllerInputModule::SetCursorPositionManuallyAsAreaOnScreen(Vector2 pos, bool showCursor) {
  const Vector2 screen = CursorScreenSize();
  SetCursorPositionManually({pos.x * screen.x, (1.0f - pos.y) * screen.y}, showCursor);
}

Vector2 ControllerInputModule::GetCursorPos() { return World::Current().Get<Framework>().Cursor().CursorPosition(); }

Vector2 ControllerInputModule::CursorScreenSize() {
  ScreenSides& sides = World::Current().Get<ScreenSides>();
  return {sides.Width(), sides.Height()};
}

}  // namespace quillow
