#pragma once
// Runs action lists. Starting a list runs its actions at once until one asks to wait; waiting
// lists go on every frame, once their wait (game time) is over.
#include <memory>
#include <vector>

#include "platform/framework/ActiveList.h"

namespace quillow {

class Framework;

class ActionListManager {
 public:
  explicit ActionListManager(Framework& framework) : framework_(framework) {}

  // Runs a list from startIndex. A list that is already running starts again. A null asset is
  // ignored.
  void Run(const std::shared_ptr<ActionListAsset>& asset, int startIndex = 0);
  void Run(ActionList& list, int startIndex = 0);

  bool IsRunning(const ActionListAsset& asset) const;
  bool IsRunning(const ActionList& list) const;
  bool IsAnyRunning() const;

  // Ends a list where it is; its current action is not finished.
  void End(const ActionListAsset& asset);
  void End(const ActionList& list);
  void EndAll();

  // The lists worked on now, in the order they started. A list that has just ended may still be
  // listed (not running) until the runner's next step.
  std::vector<const ActiveList*> ActiveLists() const;

  // A running list that pauses gameplay (a cut-scene), and one of those that may be skipped.
  bool IsCutsceneRunning() const;
  bool IsSkippableCutsceneRunning() const;

  // Per frame: lists whose wait is over go on; ended lists are dropped.
  void Advance();

 private:
  ActiveList& Start(std::unique_ptr<ActiveList> list, int startIndex);
  void Process(ActiveList& list);
  void Apply(ActiveList& list, const ActionOutcome& outcome);
  void DropEnded();

  Framework& framework_;
  std::vector<std::unique_ptr<ActiveList>> active_;
  int depth_ = 0;
};

}  // namespace quillow
