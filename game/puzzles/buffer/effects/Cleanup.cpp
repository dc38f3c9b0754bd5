#include "game/puzzles/buffer/effects/Cleanup.h"

#include <algorithm>

#include "platform/core/World.h"

namespace quillow {

// The world's delayed destroy counts game time, so the wait stands still at time scale 0.
void Cleanup::Awake() { GetWorld().Destroy(GetGameObject(), std::max(0.0f, TimeBeforeCleanup)); }

}  // namespace quillow
