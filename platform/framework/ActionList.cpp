/*
 * Hands starting and running queries to the framework's ActionListManager, which keeps the running
 * state outside the list.
 */
#include "platform/framework/ActionList.h"

#include "platform/core/World.h"
#include "platform/framework/Framework.h"

namespace quillow {

void ActionList::Interact() { GetWorld().Get<Framework>().ActionLists().Run(*this); }

bool ActionList::IsRunning() const { return GetWorld().Get<Framework>().ActionLists().IsRunning(*this); }

}  // namespace quillow
