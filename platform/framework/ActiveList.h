#pragma once
// One action list the runner is working through: its name, whether it still runs, and where.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/framework/Action.h"
#include "platform/framework/ActionList.h"
#include "platform/framework/ActionListAsset.h"

namespace quillow {

class ActiveList {
 public:
  // The name of the action list (an asset's name, or the scene list's object name).
  const std::string& Name() const { return name_; }
  bool IsRunning() const { return running_; }
  // The list being run: one of the two is set.
  ActionListAsset* Asset() const { return asset_.get(); }
  ActionList* SceneList() const { return sceneList_.Get(); }
  ActionListType Type() const { return type_; }
  bool IsSkippable() const { return skippable_; }
  // The action being run or waited on.
  int CurrentIndex() const { return index_; }
  bool IsWaiting() const { return waiting_; }

 private:
  friend class ActionListManager;
  std::string name_;
  std::shared_ptr<ActionListAsset> asset_;
  Ref<ActionList> sceneList_;
  bool isSceneList_ = false;
  std::vector<std::shared_ptr<Action>> actions_;
  ActionListType type_ = ActionListType::PauseGameplay;
  bool skippable_ = false;
  int index_ = 0;
  double resumeAt_ = 0;
  bool running_ = true;
  bool waiting_ = false;
};

}  // namespace quillow
