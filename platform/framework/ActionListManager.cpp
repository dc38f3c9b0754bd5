/*
 * Runs action lists, keeping one ActiveList entry per start in active_. Both Run overloads stop
 * any entry of the same list, copy the list's settings and pass a new entry to Start, which calls
 * Process at once. Process works through the actions and gives each outcome to Apply until the
 * list ends or an action asks to wait; Advance calls Process again when the wait is over. Ending a
 * list just clears running_, and DropEnded erases such entries later, since a Process call further
 * up the stack may still refer to them.
 */
#include "platform/framework/ActionListManager.h"

#include <algorithm>
#include <exception>

#include "platform/core/World.h"
#include "platform/framework/Framework.h"

namespace quillow {

namespace {
// A list that skips back and forth without ever waiting would hang the frame; past this many
// actions in one go it is stopped.
constexpr int MAX_ACTIONS_WITHOUT_WAIT = 10000;
// A list started from inside another (an action that runs a list, or a hand-over) runs at once,
// one level deeper on the stack. Lists that keep starting each other, or themselves, without a
// wait would overflow it; past this depth the start is refused.
constexpr int MAX_NESTED_STARTS = 200;
}  // namespace

void ActionListManager::Run(const std::shared_ptr<ActionListAsset>& asset, int startIndex) {
  if (!asset) return;
  End(*asset);
  auto list = std::make_unique<ActiveList>();
  list->name_ = asset->name;
  list->asset_ = asset;
  // The vector is copied, so adding or removing actions in the asset does not disturb this run,
  // but the Action objects themselves are shared with it.
  list->actions_ = asset->actions;
  list->type_ = asset->actionListType;
  list->skippable_ = asset->isSkippable;
  Start(std::move(list), startIndex);
}

void ActionListManager::Run(ActionList& sceneList, int startIndex) {
  if (sceneList.IsDestroyed()) return;
  End(sceneList);
  auto list = std::make_unique<ActiveList>();
  list->name_ = sceneList.GetGameObject().Name();
  list->sceneList_ = Ref<ActionList>(sceneList);
  // Once the scene object is gone, sceneList_ reads as empty, just as it does for an asset's
  // entry; this flag tells the two apart.
  list->isSceneList_ = true;
  list->actions_ = sceneList.actions;
  list->type_ = sceneList.actionListType;
  list->skippable_ = sceneList.isSkippable;
  Start(std::move(list), startIndex);
}

ActiveList& ActionListManager::Start(std::unique_ptr<ActiveList> list, int startIndex) {
  // Outer Process calls hold references to their entries, so a nested start must not erase
  // anything; depth_ is 0 only when no such call is open.
  if (depth_ == 0) DropEnded();
  // A run that was ended during a wait can leave isRunning true, and the action would then take
  // its first Run for the one after the wait.
  for (auto& action : list->actions_)
    if (action) action->isRunning = false;
  list->index_ = startIndex;
  // depth_ counts the open Process calls, so with 200 of them open the next start is refused. Its
  // entry is still added, not running, because Start returns a reference to it.
  if (depth_ >= MAX_NESTED_STARTS) {
    framework_.GetWorld().Log().Warning("Action list '" + list->name_ +
                                        "' was not started: lists kept starting each other " + std::to_string(depth_) +
                                        " deep without waiting");
    list->running_ = false;
  }
  active_.push_back(std::move(list));
  ActiveList& started = *active_.back();
  if (started.running_) Process(started);
  return started;
}

void ActionListManager::Process(ActiveList& list) {
  World& world = framework_.GetWorld();
  ++depth_;
  list.waiting_ = false;
  for (int steps = 0; list.running_; ++steps) {
    if (steps >= MAX_ACTIONS_WITHOUT_WAIT) {
      world.Log().Warning("Action list '" + list.name_ + "' ran " + std::to_string(steps) +
                          " actions without waiting and was stopped");
      list.running_ = false;
      break;
    }
    if (list.isSceneList_ && !list.sceneList_) {
      list.running_ = false;  // its scene object is gone
      break;
    }
    if (list.index_ < 0 || list.index_ >= static_cast<int>(list.actions_.size())) {
      list.running_ = false;
      break;
    }
    const std::shared_ptr<Action> action = list.actions_[static_cast<std::size_t>(list.index_)];
    if (!action) {
      ++list.index_;  // an empty slot in the list
      continue;
    }
    action->world_ = &world;
    try {
      const float wait = action->Run();
      if (!list.running_) break;  // the action ended or restarted its own list
      // index_ stays put, so the same action's Run is called again. At time 12 a wait of 1.5 gives
      // 13.5, and the first Advance at or after that goes on.
      if (wait > 0) {
        list.resumeAt_ = world.Clock().Time() + wait;
        list.waiting_ = true;
        break;
      }
      const ActionOutcome outcome = action->End(list.actions_);
      // End can run code that stops this list too; its outcome must then not start a follow-up
      // list.
      if (!list.running_) break;
      Apply(list, outcome);
    } catch (const std::exception& e) {
      world.Log().Exception("Action '" + action->title + "' in action list '" + list.name_ + "' failed: " + e.what());
      list.running_ = false;
    } catch (...) {
      world.Log().Exception("Action '" + action->title + "' in action list '" + list.name_ + "' failed");
      list.running_ = false;
    }
  }
  --depth_;
}

void ActionListManager::Apply(ActiveList& list, const ActionOutcome& outcome) {
  switch (outcome.kind) {
    case ActionOutcome::Kind::Continue:
      ++list.index_;
      break;
    case ActionOutcome::Kind::Stop:
      list.running_ = false;
      break;
    case ActionOutcome::Kind::Skip:
      list.index_ = outcome.skipTo;
      break;
    // This list is ended first because Run works through the other list's opening actions before
    // it returns. With neither an asset nor a live scene list, nothing follows.
    case ActionOutcome::Kind::RunList:
      list.running_ = false;
      if (outcome.asset) Run(outcome.asset);
      else if (ActionList* other = outcome.sceneList.Get()) Run(*other);
      break;
  }
}

bool ActionListManager::IsRunning(const ActionListAsset& asset) const {
  return std::any_of(active_.begin(), active_.end(),
                     [&](const auto& l) { return l->running_ && l->asset_.get() == &asset; });
}

bool ActionListManager::IsRunning(const ActionList& sceneList) const {
  return std::any_of(active_.begin(), active_.end(),
                     [&](const auto& l) { return l->running_ && l->sceneList_.Get() == &sceneList; });
}

bool ActionListManager::IsAnyRunning() const {
  return std::any_of(active_.begin(), active_.end(), [](const auto& l) { return l->running_; });
}

void ActionListManager::End(const ActionListAsset& asset) {
  for (auto& l : active_)
    if (l->asset_.get() == &asset) l->running_ = false;
}

void ActionListManager::End(const ActionList& sceneList) {
  for (auto& l : active_)
    if (l->isSceneList_ && l->sceneList_.Get() == &sceneList) l->running_ = false;
}

void ActionListManager::EndAll() {
  for (auto& l : active_) l->running_ = false;
}

// The pointers are good only until DropEnded erases ended entries, so do not keep them past the
// next Run or Advance.
std::vector<const ActiveList*> ActionListManager::ActiveLists() const {
  std::vector<const ActiveList*> out;
  out.reserve(active_.size());
  for (const auto& l : active_) out.push_back(l.get());
  return out;
}

bool ActionListManager::IsCutsceneRunning() const {
  return std::any_of(active_.begin(), active_.end(),
                     [](const auto& l) { return l->running_ && l->type_ == ActionListType::PauseGameplay; });
}

bool ActionListManager::IsSkippableCutsceneRunning() const {
  return std::any_of(active_.begin(), active_.end(), [](const auto& l) {
    return l->running_ && l->type_ == ActionListType::PauseGameplay && l->skippable_;
  });
}

void ActionListManager::Advance() {
  const double now = framework_.GetWorld().Clock().Time();
  // Lists started while advancing have run already; only those present now are looked at.
  const std::size_t count = active_.size();
  // Process can append to active_ and move its storage, hence the index; the entries live on the
  // heap, so list stays valid. Process also raises depth_, which keeps nested starts from erasing
  // entries and shifting the indices.
  for (std::size_t i = 0; i < count; ++i) {
    ActiveList& list = *active_[i];
    if (!list.running_) continue;
    if (list.isSceneList_ && !list.sceneList_) {
      list.running_ = false;
      continue;
    }
    if (list.waiting_ && now >= list.resumeAt_) Process(list);
  }
  DropEnded();
}

void ActionListManager::DropEnded() {
  std::erase_if(active_, [](const auto& l) { return !l->running_; });
}

}  // namespace quillow
