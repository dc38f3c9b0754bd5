#pragma once
// Play Games on this machine: the player's achievement states live in
// <data folder>/services/playgames-local.jsonl (never directly in the data folder, where the game
// takes the newest file as the last save). Sign-in succeeds unless the device is offline or the
// configuration refuses it; while signed out or offline, lists and reports fail as the real
// service's would. The list holds the configured achievements in their order, then any other the
// file knows; with achievements configured, a report for an unknown identifier fails.
#include <memory>

#include "platform/services/playgames/LocalAchievementFile.h"
#include "platform/services/playgames/PlayGamesBackend.h"
#include "platform/services/playgames/PlayGamesConfig.h"

namespace quillow {

class World;

class LocalPlayGamesBackend : public PlayGamesBackend {
 public:
  LocalPlayGamesBackend(World& world, PlayGamesConfig config);
  ~LocalPlayGamesBackend() override;

  void SignIn(SignInCallback done) override;
  void LoadAchievements(ListCallback done) override;
  void ReportProgress(const std::string& id, double percent, ReportCallback done) override;

  // Where the states are kept in this run's data folder.
  static std::filesystem::path StateFile(World& world);

 private:
  bool Offline() const;
  std::vector<AchievementRecord> CurrentList();
  void Later(std::function<void()> work);

  World& world_;
  PlayGamesConfig config_;
  LocalAchievementFile file_;
  bool signedIn_ = false;
  // Answers posted before this back-end went are dropped.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace quillow
