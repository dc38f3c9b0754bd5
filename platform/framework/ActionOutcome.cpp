/*
 * Builds the outcome that hands over to a scene list, leaving the asset null.
 */
#include "platform/framework/ActionOutcome.h"

#include "platform/framework/ActionList.h"

namespace quillow {

ActionOutcome ActionOutcome::Run(ActionList& list) { return {Kind::RunList, -1, nullptr, Ref<ActionList>(list)}; }

}  // namespace quillow
