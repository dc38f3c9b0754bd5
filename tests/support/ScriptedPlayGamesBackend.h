#pragma once
// A Play Games back-end a test scripts: what sign-in answers, which list comes, whether reports
// succeed; it records every call. Answers come in the next frame, as the real ones do.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/playgames/PlayGamesBackend.h"

namespace quillow {
class World;
}

namespace quillow::testing {

class ScriptedPlayGamesBackend : public PlayGamesBackend {
 public:
  // Puts a fresh one behind the run's social interface and hands it back.
  static ScriptedPlayGamesBackend& Install(World& world);
  explicit ScriptedPlayGamesBackend(World& world) : world_(world) {}

  SignInStatus signInAnswer = SignInStatus::Success;
  // Nothing: the load fails and answers no list at all.
  std::optional<std::vector<AchievementRecord>> list = std::vector<AchievementRecord>{};
  bool reportsSucceed = true;

  int signIns = 0;
  int listLoads = 0;
  std::vector<std::pair<std::string, double>> reports;
  std::vector<std::string> ReportedIds() const;

  void SignIn(SignInCallback done) override;
  void LoadAchievements(ListCallback done) override;
  void ReportProgress(const std::string& id, double percent, ReportCallback done) override;

 private:
  World& world_;
};

}  // namespace quillow::testing
