#pragma once
// The Play Games platform instance of a run: sign-in, and making it the engine's social platform.
// Achievements themselves go through the engine's social interface (Social).
#include "platform/services/playgames/PlayGamesBackend.h"

namespace quillow {

class World;

class PlayGamesPlatform {
 public:
  explicit PlayGamesPlatform(World& world) : world_(world) {}

  // The current run's instance.
  static PlayGamesPlatform& Instance();

  // Signs the player in; done receives the status (SignInStatus::Success is 0) in a later frame.
  void Authenticate(PlayGamesBackend::SignInCallback done);
  // Makes Play Games the engine's social platform.
  void Activate();

  static constexpr const char* NAME = "Google Play Games";

 private:
  World& world_;
};

}  // namespace quillow
