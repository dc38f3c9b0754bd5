/*
 * Activates the referenced puzzle controller on Start; an empty reference makes this a no-op.
 */
#include "game/rooms/CirclePuzzleDemoStarter.h"

#include "game/puzzles/mechanical/circle/CirclePuzzleController.h"

namespace quillow {

void CirclePuzzleDemoStarter::Start() {
  if (CirclePuzzleController* controller = puzzle.Get()) controller->Activate();
}

}  // namespace quillow
