/*
 * Starts another list and, if told to wait, polls until that list has ended. The isRunning flag
 * tells the first call of Run, which starts the list, from later ones, which only look at it.
 */
#include "platform/framework/actions/ActionRunList.h"

#include "platform/framework/Framework.h"

namespace quillow {

namespace {
// Less than any frame: the list looks again on the next frame.
constexpr float NEXT_FRAME = 1e-4f;
}  // namespace

ActionRunList::ActionRunList() {
  category = ActionCategory::ActionList;
  title = "Run";
  description = "Runs another action list.";
}

ActionRunList::ActionRunList(std::shared_ptr<ActionListAsset> list, bool wait) : ActionRunList() {
  asset = std::move(list);
  waitUntilFinish = wait;
}

// The asset is asked before the scene list, the same order as in Run, so with both set the list
// polled is the one started.
bool ActionRunList::OtherIsRunning() const {
  ActionListManager& lists = GetFramework().ActionLists();
  if (asset) return lists.IsRunning(*asset);
  if (ActionList* scene = sceneList.Get()) return lists.IsRunning(*scene);
  return false;
}

float ActionRunList::Run() {
  if (!isRunning) {
    ActionListManager& lists = GetFramework().ActionLists();
    if (asset) lists.Run(asset);
    else if (ActionList* scene = sceneList.Get()) lists.Run(*scene);
    if (waitUntilFinish && OtherIsRunning()) {
      isRunning = true;
      return NEXT_FRAME;
    }
    return 0;
  }
  if (OtherIsRunning()) return NEXT_FRAME;
  isRunning = false;
  return 0;
}

}  // namespace quillow
