#pragma once
// How the run reaches Play Games: which back-end, the game's achievements as configured in the
// service, and the web back-end's address and access token. The token is never logged.
#include <string>
#include <vector>

namespace quillow {

enum class PlayGamesBackendKind {
  // The player's states in a file of the data folder's "services" sub-folder: works anywhere.
  Local,
  // The Play Games web interface over HTTPS.
  Web
};

// An achievement as the service knows it: its identifier and the title its screen shows.
struct PlayGamesAchievement {
  std::string id;
  std::string title;
};

struct PlayGamesConfig {
  PlayGamesBackendKind backend = PlayGamesBackendKind::Local;
  // In this order on the achievements screen and in the list the local back-end answers.
  std::vector<PlayGamesAchievement> achievements;
  // Local: sign-in is refused (the device being offline refuses it too), to play the failure path.
  bool refuseSignIn = false;
  // Web: the service's address (a loopback fake in tests) and the player's OAuth access token.
  std::string webBaseUrl = "https://games.googleapis.com";
  std::string accessToken;
  long connectTimeoutMs = 10000;
  long requestTimeoutMs = 20000;
};

}  // namespace quillow
