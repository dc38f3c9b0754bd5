#pragma once
// The engine's social interface, one per run (world.Get<Social>()): the local user and whether it
// is signed in, the player's achievement list, progress reports and the achievements screen.
// Behind it sits the Play Games back-end the configuration names (the local one by default).
// Every callback comes on the main thread in a later frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/playgames/PlayGamesBackend.h"
#include "platform/services/playgames/PlayGamesConfig.h"

namespace quillow {

class World;

class Social {
 public:
  explicit Social(World& world);
  Social(const Social&) = delete;
  Social& operator=(const Social&) = delete;
  ~Social();

  // Picks the back-end; answers still due from the one before are dropped and the user is signed
  // out. Hosts call it as the run starts.
  void Configure(PlayGamesConfig config);
  const PlayGamesConfig& Config() const { return config_; }
  // Configure has been called in this run.
  bool Configured() const { return configured_; }
  // Puts a back-end of the host's own in place of the configured one (tests script one).
  void UseBackend(std::unique_ptr<PlayGamesBackend> backend);

  // The local user.
  bool LocalUserAuthenticated() const { return authenticated_; }
  void Authenticate(PlayGamesBackend::SignInCallback done);
  void LoadAchievements(PlayGamesBackend::ListCallback done);
  void ReportProgress(const std::string& id, double percent, PlayGamesBackend::ReportCallback done);
  // Loads the list and opens the achievements screen over the game (nothing while signed out).
  void ShowAchievementsUI();

  // Which platform the game made the social platform ("" until one is activated).
  void SetActivePlatform(std::string name) { activePlatform_ = std::move(name); }
  const std::string& ActivePlatform() const { return activePlatform_; }

  // Runs work on the main thread before Update of the next frame; back-ends answer through it.
  void Post(std::function<void()> work);

 private:
  PlayGamesBackend& Backend();
  void RunPosted();

  World& world_;
  PlayGamesConfig config_;
  std::unique_ptr<PlayGamesBackend> backend_;
  // Tells answers of the current back-end from those of one replaced since.
  std::shared_ptr<int> generation_ = std::make_shared<int>(0);
  bool authenticated_ = false;
  bool configured_ = false;
  std::string activePlatform_;
  std::vector<std::function<void()>> posted_;
};

}  // namespace quillow
