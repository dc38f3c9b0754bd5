#pragma once
// What an action list does after an action: go on with the next action, stop, skip to an action
// by index, or hand over to another list (this one then ends).
#include <memory>

#include "platform/core/Ref.h"

namespace quillow {

class ActionList;
class ActionListAsset;

struct ActionOutcome {
  enum class Kind { Continue, Stop, Skip, RunList };

  Kind kind = Kind::Continue;
  // Skip: the index of the action to go on with (out of range ends the list).
  int skipTo = -1;
  // RunList: the list to run instead, an asset or a list in the scene.
  std::shared_ptr<ActionListAsset> asset;
  Ref<ActionList> sceneList;

  static ActionOutcome Continue() { return {}; }
  static ActionOutcome Stop() { return {Kind::Stop, -1, nullptr, {}}; }
  static ActionOutcome SkipTo(int index) { return {Kind::Skip, index, nullptr, {}}; }
  static ActionOutcome Run(std::shared_ptr<ActionListAsset> list) { return {Kind::RunList, -1, std::move(list), {}}; }
  static ActionOutcome Run(ActionList& list);
};

}  // namespace quillow
