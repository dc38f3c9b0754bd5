#pragma once
// How the framework reads the player's input. Named buttons and axes are read from the engine's
// input manager, unless a platform layer has installed hooks for them: then the hooks answer.
// Mouse and touches are always read from the input manager.
#include <functional>
#include <set>
#include <string>

namespace quillow {

class Framework;

class FrameworkInput {
 public:
  using ButtonHook = std::function<bool(const std::string&)>;
  using AxisHook = std::function<float(const std::string&)>;

  explicit FrameworkInput(Framework& framework) : framework_(framework) {}

  // The four hook slots: button pressed this frame, released this frame, held, and axis value.
  // An empty hook puts the input manager back for that question.
  void SetButtonDownHook(ButtonHook hook) { Replace(buttonDown_, std::move(hook)); }
  void SetButtonUpHook(ButtonHook hook) { Replace(buttonUp_, std::move(hook)); }
  void SetButtonHook(ButtonHook hook) { Replace(button_, std::move(hook)); }
  void SetAxisHook(AxisHook hook) { Replace(axis_, std::move(hook)); }
  void ClearHooks();
  // Who put the hooks in, so that one leaving takes out only its own. Setting any hook forgets
  // the owner until it is named again.
  void SetHooksOwner(const void* owner) { hooksOwner_ = owner; }
  const void* HooksOwner() const { return hooksOwner_; }

  bool GetButtonDown(const std::string& buttonName);
  bool GetButtonUp(const std::string& buttonName);
  bool GetButton(const std::string& buttonName);
  float GetAxis(const std::string& axisName);

  // Makes a named button count as pressed in the framework's next input step (the next frame),
  // as if the player had pressed it: "InteractionA" clicks at the cursor.
  void SimulateInputButton(const std::string& buttonName);

  // While the input system is off, the framework takes no player input at all.
  bool InputSystemOn() const { return systemOn_; }
  void SetInputSystemOn(bool on) { systemOn_ = on; }

  // Whether the player clicked (or tapped) this frame, by the input method.
  bool ClickedThisFrame();

  // Start of the framework's input step: simulated presses queued last frame now count.
  void BeginFrame();

 private:
  Framework& framework_;
  template <class Hook>
  void Replace(Hook& slot, Hook hook) {
    slot = std::move(hook);
    hooksOwner_ = nullptr;
  }

  ButtonHook buttonDown_, buttonUp_, button_;
  AxisHook axis_;
  const void* hooksOwner_ = nullptr;
  std::set<std::string> simulatedNext_;
  std::set<std::string> simulatedNow_;
  bool systemOn_ = true;
};

}  // namespace quillow
