#pragma once
// A custom action that calls back into the scene that built it: how the demo room's buttons
// reach the menu components' operations, the way scene scripting would in the editor.
#include <functional>

#include "platform/framework/Action.h"

namespace quillow {

class ActionCallScene : public Action {
 public:
  explicit ActionCallScene(std::function<void()> call) : call_(std::move(call)) {
    category = ActionCategory::Custom;
    title = "Call scene";
    description = "Calls an operation of a component in the scene.";
  }
  float Run() override {
    if (call_) call_();
    return 0;
  }

 private:
  std::function<void()> call_;
};

}  // namespace quillow
