#pragma once
// An action with two outcomes. Either override CheckCondition, or override End and call
// ProcessResult with the result worked out there.
#include "platform/framework/Action.h"

namespace quillow {

class ActionCheck : public Action {
 public:
  ActionOutcome ifTrue = ActionOutcome::Continue();
  ActionOutcome ifFalse = ActionOutcome::Stop();

  virtual bool CheckCondition() { return false; }
  ActionOutcome End(const std::vector<std::shared_ptr<Action>>& actions) override {
    return ProcessResult(CheckCondition(), actions);
  }
  bool IsCheck() const override { return true; }

  // The outcome for a result.
  ActionOutcome ProcessResult(bool result, const std::vector<std::shared_ptr<Action>>& /*actions*/) const {
    return result ? ifTrue : ifFalse;
  }
};

}  // namespace quillow
