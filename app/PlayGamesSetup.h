#pragma once
// How the program's runs reach Play Games. The local back-end is the default, so every machine
// can play; the environment may name the web interface instead:
//   QUILLOW_PLAYGAMES=web          use the Play Games web interface
//   QUILLOW_PLAYGAMES_URL=URL      its address (default https://games.googleapis.com)
//   QUILLOW_PLAYGAMES_TOKEN=TOKEN  the player's OAuth access token (never on the command line,
//                                  where other users of the machine can read it)
//   QUILLOW_PLAYGAMES_REFUSE=1     the local back-end refuses sign-in (the failure path)
namespace quillow {
class World;
}

namespace quillow::app {

// Configures the run's social interface with the game's 24 achievements, once per run.
void ConfigurePlayGames(World& world);

}  // namespace quillow::app
