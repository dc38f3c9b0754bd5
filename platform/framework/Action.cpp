/*
 * Supplies an action's default outcome and its world, which is World::Current() until
 * ActionListManager has set one on running the action.
 */
#include "platform/framework/Action.h"

#include "platform/core/World.h"
#include "platform/framework/Framework.h"

namespace quillow {

ActionOutcome Action::End(const std::vector<std::shared_ptr<Action>>& /*actions*/) { return after; }

World& Action::GetWorld() const { return world_ ? *world_ : World::Current(); }

Framework& Action::GetFramework() const { return GetWorld().Get<Framework>(); }

}  // namespace quillow
