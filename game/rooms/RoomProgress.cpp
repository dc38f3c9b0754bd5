/*
 * Checks the puzzle's variable once at room start and, when set, runs the room's own callback.
 */
#include "game/rooms/RoomProgress.h"

#include "platform/core/World.h"
#include "platform/framework/Framework.h"

namespace quillow::rooms {

void RoomProgress::Start() {
  World& world = GetWorld();
  if (!world.Get<Framework>().Variables().GetBool(variableID)) return;
  // Set first, so the callback can already ask CameUpSolved.
  cameUpSolved_ = true;
  if (showSolved) showSolved(world);
}

}  // namespace quillow::rooms
