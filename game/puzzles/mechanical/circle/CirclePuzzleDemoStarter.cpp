/*
 * Start-up hook that activates the referenced puzzle controller.
 */
#include "game/puzzles/mechanical/circle/CirclePuzzleDemoStarter.h"

#include "game/puzzles/mechanical/circle/CirclePuzzleController.h"

namespace quillow {

void CirclePuzzleDemoStarter::Start() {
  // When the reference yields null, starting does nothing.
  if (CirclePuzzleController* controller = puzzle.Get()) controller->Activate();
}

}  // namespace quillow
