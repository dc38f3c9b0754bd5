/*
 * Answers the framework's button and axis questions from an installed hook or, without one, from
 * the engine's input manager. Simulated presses come before both for pressed and held buttons.
 * They pass through two sets, so a press queued during one frame counts from the next BeginFrame
 * until the one after.
 */
#include "platform/framework/FrameworkInput.h"

#include "platform/core/World.h"
#include "platform/framework/Framework.h"
#include "platform/input/InputManager.h"

namespace quillow {

void FrameworkInput::ClearHooks() {
  buttonDown_ = nullptr;
  buttonUp_ = nullptr;
  button_ = nullptr;
  axis_ = nullptr;
  hooksOwner_ = nullptr;
}

bool FrameworkInput::GetButtonDown(const std::string& buttonName) {
  if (simulatedNow_.count(buttonName)) return true;
  if (buttonDown_) return buttonDown_(buttonName);
  return framework_.GetWorld().Get<InputManager>().GetButtonDown(buttonName);
}

// Simulated presses are not looked at here: they count as down and held, but give no release.
bool FrameworkInput::GetButtonUp(const std::string& buttonName) {
  if (buttonUp_) return buttonUp_(buttonName);
  return framework_.GetWorld().Get<InputManager>().GetButtonUp(buttonName);
}

bool FrameworkInput::GetButton(const std::string& buttonName) {
  if (simulatedNow_.count(buttonName)) return true;
  if (button_) return button_(buttonName);
  return framework_.GetWorld().Get<InputManager>().GetButton(buttonName);
}

float FrameworkInput::GetAxis(const std::string& axisName) {
  if (axis_) return axis_(axisName);
  return framework_.GetWorld().Get<InputManager>().GetAxis(axisName);
}

void FrameworkInput::SimulateInputButton(const std::string& buttonName) { simulatedNext_.insert(buttonName); }

void FrameworkInput::BeginFrame() {
  simulatedNow_ = std::move(simulatedNext_);
  // A moved-from set has no guaranteed content, so without this clear old presses could count
  // again.
  simulatedNext_.clear();
}

bool FrameworkInput::ClickedThisFrame() {
  if (simulatedNow_.count("InteractionA")) return true;
  // With this method mouse and touches are ignored; the other methods read them directly, past the
  // hooks.
  if (framework_.Settings().inputMethod == InputMethod::KeyboardOrController) return GetButtonDown("InteractionA");
  InputManager& input = framework_.GetWorld().Get<InputManager>();
  if (input.GetMouseButtonDown(0)) return true;
  // The click lands at the cursor, and the cursor is the first finger: another finger coming
  // down elsewhere is no click there.
  const auto& touches = input.Touches();
  return !touches.empty() && touches.front().phase == TouchPhase::Began;
}

}  // namespace quillow
