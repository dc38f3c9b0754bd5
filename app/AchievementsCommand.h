#pragma once
// `quillow achievements`: the game's 24 achievements and their state in the local Play Games
// store of a data folder, with the requests still waiting for a sign-in.
#include <ostream>

#include "app/AppOptions.h"

namespace quillow::app {

int ListAchievements(const AppOptions& options, std::ostream& out);

}  // namespace quillow::app
