#pragma once
// Runs another action list (an asset or a list in the scene), and either goes on at once or
// waits until that list has ended.
#include <memory>

#include "platform/core/Ref.h"
#include "platform/framework/Action.h"

namespace quillow {

class ActionList;
class ActionListAsset;

class ActionRunList : public Action {
 public:
  ActionRunList();
  explicit ActionRunList(std::shared_ptr<ActionListAsset> list, bool wait = false);

  std::shared_ptr<ActionListAsset> asset;
  Ref<ActionList> sceneList;
  bool waitUntilFinish = false;

  float Run() override;

 private:
  bool OtherIsRunning() const;
};

}  // namespace quillow
