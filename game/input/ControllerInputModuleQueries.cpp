// The static side of ControllerInputModule: the run's settings and the gated gamepad queries.
#include "game/input/ControllerInputModule.h"
#include "platform/core/World.h"

namespace quillow {

namespace {
// What the game keeps in static fields, kept once per run.
struct ControllerInputStatics {
  float navigationDeadzone = 0.2f;
  float uiListDeadzone = 0.2f;
  // Vector3zero() hands this out by reference and the walking code compares against it, so writing
  // to it would change what counts as no movement.
  Vector3 vector3zero{0, 0, 0};
  bool gamePadPlatform = true;
  // With this default Gate() returns null even when a controller is attached; DeactivateGamePad()
  // has to be set to false before a button or stick reading gets through.
  bool deactivateGamePad = true;
  int currentInputMethod = 0;
  // -1 means not asked yet this frame. Update puts it back to -1, and the next GamePadFound()
  // stores 0 or 1, which later calls reuse.
  int gamePadFoundCache = -1;
  Ref<ControllerInputModule> me;
};

// Looked up on the current World at each call, so the settings follow the World that is running.
ControllerInputStatics& Statics() { return World::Current().Get<ControllerInputStatics>(); }
}  // namespace

// These accessors return references: an assignment such as gamePadFoundCache() = -1 changes the
// value for all readers in this World.
float& ControllerInputModule::NavigationDeadzone() { return Statics().navigationDeadzone; }
float& ControllerInputModule::UIListDeadzone() { return Statics().uiListDeadzone; }
Vector3& ControllerInputModule::Vector3zero() { return Statics().vector3zero; }
bool& ControllerInputModule::GamePadPlatform() { return Statics().gamePadPlatform; }
bool& ControllerInputModule::DeactivateGamePad() { return Statics().deactivateGamePad; }
int& ControllerInputModule::currentInputMethod() { return Statics().currentInputMethod; }
int& ControllerInputModule::gamePadFoundCache() { return Statics().gamePadFoundCache; }
ControllerInputModule* ControllerInputModule::me() { return Statics().me.Get(); }
// Awake calls this unconditionally, so the last module to wake becomes the current one; Update
// calls it only when me() is null.
void ControllerInputModule::SetMe(ControllerInputModule* module) { Statics().me = module; }

// Tests the two switches before looking for the module, and asks the device nothing. The module
// keeps ownership of the returned controller and AttachController replaces it, so use the pointer
// at once and do not store it.
IGameControllerInterface* ControllerInputModule::Gate() {
  ControllerInputStatics& s = Statics();
  if (s.deactivateGamePad || !s.gamePadPlatform) return nullptr;
  ControllerInputModule* module = s.me.Get();
  return module ? module->controller_.get() : nullptr;
}

// Each query goes through Gate() afresh; behind a closed gate result{} gives false for bool and 0
// for float. The name and the controller's call are separate arguments because some differ, such
// as GetQuickExitButton and GetQuickExit.
#define QUILLOW_GATED(result, name, call) \
  result ControllerInputModule::name() {  \
    IGameControllerInterface* c = Gate(); \
    return c ? c->call() : result{};      \
  }

QUILLOW_GATED(bool, GetSelectButtonDown, GetSelectButtonDown)
QUILLOW_GATED(bool, GetSelectButtonUp, GetSelectButtonUp)
QUILLOW_GATED(bool, GetSelectButton, GetSelectButton)
QUILLOW_GATED(bool, GetInspectButtonDown, GetInspectButtonDown)
QUILLOW_GATED(bool, GetInspectButtonUp, GetInspectButtonUp)
QUILLOW_GATED(bool, GetInspectButton, GetInspectButton)
QUILLOW_GATED(float, GetLookStickVertical, GetLookStickVertical)
QUILLOW_GATED(float, GetLookStickHorizontal, GetLookStickHorizontal)
QUILLOW_GATED(float, GetWalkStickHorizontal, GetWalkStickHorizontal)
QUILLOW_GATED(float, GetWalkStickVertical, GetWalkStickVertical)
QUILLOW_GATED(bool, GetInventoryButton, GetInventoryButton)
QUILLOW_GATED(bool, GetInventoryButtonDown, GetInventoryButtonDown)
QUILLOW_GATED(bool, GetMenuButton, GetMenuButton)
QUILLOW_GATED(bool, GetMenuButtonDown, GetMenuButtonDown)
QUILLOW_GATED(bool, GetMapButton, GetMapButton)
QUILLOW_GATED(bool, GetHintButton, GetHintButton)
QUILLOW_GATED(bool, GetHintButtonUp, GetHintButtonUp)
QUILLOW_GATED(bool, GetHintButtonDown, GetHintButtonDown)
QUILLOW_GATED(bool, GetCommentaryButton, GetCommentaryButton)
QUILLOW_GATED(bool, GetQuickExitButton, GetQuickExit)
QUILLOW_GATED(bool, GetInventoryQuickHideButton, GetInventoryQuickHide)
QUILLOW_GATED(bool, GetInventoryQuickNextButton, GetInventoryQuickNext)
QUILLOW_GATED(bool, GetInventoryQuickPreviousButton, GetInventoryQuickPrevious)
QUILLOW_GATED(bool, GetCycleHotspotsButton, GetCycleHotspotsButton)
QUILLOW_GATED(bool, GetBackButtonDown, GetBackButtonDown)
QUILLOW_GATED(bool, GetAllUnassignedButtons, GetAllUnassignedButtons)
#undef QUILLOW_GATED

void ControllerInputModule::DoRumble(float lowAmp, float highAmp) {
  // A request made while the gate is closed is not queued, so it does not start when the gate
  // opens later.
  if (auto* c = Gate()) c->RumbleLowHigh(lowAmp, highAmp);
}
void ControllerInputModule::DoRumbleFile(const std::string& rumbleName, bool loop) {
  if (auto* c = Gate()) c->RumbleFile(rumbleName, loop);
}
void ControllerInputModule::DoRumbleWithRandom(float approxLowAmp, float approxHighAmp) {
  if (auto* c = Gate()) c->RumbleLowHighWithRandomFluctuations(approxLowAmp, approxHighAmp);
}
void ControllerInputModule::DoRumbleWithRandomForSide(float approxLowAmp, float approxHighAmp, bool rightSide) {
  if (auto* c = Gate()) c->RumbleLowHighWithRandomFluctuationsForSide(approxLowAmp, approxHighAmp, rightSide);
}
void ControllerInputModule::StopRumble() {
  // The stop passes the same gate as the start, so call it before setting DeactivateGamePad() or
  // detaching the controller.
  if (auto* c = Gate()) c->StopRumble();
}

}  // namespace quillow
