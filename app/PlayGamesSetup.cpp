/*
 * Builds the Play Games configuration from the achievement table and the environment, then hands
 * it to the world's social interface.
 */
#include "app/PlayGamesSetup.h"

#include <cstdlib>
#include <string>

#include "game/achievements/AchievementTable.h"
#include "platform/core/World.h"
#include "platform/services/playgames/Social.h"

namespace quillow::app {

namespace {
std::string Environment(const char* name) {
  // getenv gives null for an unset name, and a std::string must not be built from null.
  const char* value = std::getenv(name);
  return value ? value : "";
}
}  // namespace

void ConfigurePlayGames(World& world) {
  Social& social = world.Get<Social>();
  // The first configuration stands; later calls change nothing.
  if (social.Configured()) return;
  PlayGamesConfig config;
  config.achievements = PlayGamesCatalogue();
  if (Environment("QUILLOW_PLAYGAMES") == "web") {
    config.backend = PlayGamesBackendKind::Web;
    // Without a URL the configuration's own default address stays.
    if (const std::string url = Environment("QUILLOW_PLAYGAMES_URL"); !url.empty()) config.webBaseUrl = url;
    config.accessToken = Environment("QUILLOW_PLAYGAMES_TOKEN");
  }
  config.refuseSignIn = Environment("QUILLOW_PLAYGAMES_REFUSE") == "1";
  social.Configure(std::move(config));
}

}  // namespace quillow::app
