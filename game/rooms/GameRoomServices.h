#pragma once
// What the program hands the game's rooms for the run: how to set up the run's services the
// first time a room is built (Play Games), and where the bug reporter sends its reports. Kept in
// the world (`world.Get<GameRoomServices>()`); a room built without them runs offline with a
// reporter that has nowhere to send.
#include <functional>

#include "game/bugreport/BugReporterPanel.h"

namespace quillow::rooms {

struct GameRoomServices {
  std::function<void(World&)> prepareRun;
  std::function<BugReporterSettings(World&)> bugReporter;
};

}  // namespace quillow::rooms
