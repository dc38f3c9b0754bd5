#pragma once
// Per-call overrides of a laid-out GUI control's size: Gui::Width(120), Gui::ExpandWidth(false)...

namespace quillow {

struct GuiLayoutOption {
  enum class Kind { Width, Height, MinWidth, MinHeight, ExpandWidth, ExpandHeight };
  Kind kind;
  float value;
};

}  // namespace quillow
