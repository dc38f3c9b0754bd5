#pragma once
// Unlocks the game's achievements on Google Play Games. One per run: the first handler stays
// across scene loads, a later one removes its own component. It signs the player in when it
// first becomes active, loads the player's list, and reports what the story sequences ask for.
// Every request is also remembered in the preference store ("reportAchievement_" + name = 1), so
// one made while offline or signed out is reported again after the next sign-in and list load.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/services/playgames/AchievementRecord.h"
#include "platform/services/playgames/PlayGamesBackend.h"

namespace quillow {

class AchievementHandler : public Behaviour {
 public:
  AchievementHandler();

  // The run's one live handler (none once its object is gone).
  static AchievementHandler* Instance();
  // Sign-in succeeded in this run.
  static bool& AuthenticationWorked();
  // The player's achievement list arrived (and was not empty).
  static bool& AchievementsLoaded();

  // The loaded list, when one arrived.
  std::optional<std::vector<AchievementRecord>> theAchievements;
  // The game's achievement name -> the platform identifier, in the order of the table.
  std::vector<std::pair<std::string, std::string>> AchievementNamesToPlatform;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Remembers the achievement (and reports it when signed in); the first time the player earns it
  // the unlock sound is heard.
  void SetAchievement(const std::string& achievementName);
  static constexpr float UNLOCKSOUNDSECONDS = 1.1f;
  void ShowAchievementUI();
  void DoLogin();
  void ReportAchievement(const std::string& toSet);
  void ProcessAuthenticationGoogle(SignInStatus status);
  void ProcessAuthentication(bool success);
  // nullptr is a list that did not come (a failed load), taken as an empty one.
  void ProcessLoadedAchievements(const std::vector<AchievementRecord>* achievements);
  void UnsetAchievement(const std::string& achievementName);
  void ClearALLStats();

  // The handler object in the loaded scenes (the run's instance first), or nullptr.
  static AchievementHandler* FindInScene(World& world);
  static std::string PreferenceKey(const std::string& achievementName) {
    return "reportAchievement_" + achievementName;
  }

 private:
  void PlayUnlockSound();
  // The platform identifier of a game name, or the name itself when the table has no such name.
  std::string Translate(const std::string& name) const;
  bool IsCompletedInList(const std::string& platformId) const;

  bool duplicate_ = false;
  // A sign-in has been asked for and not answered yet: a second one would load and report twice.
  bool signInPending_ = false;
  // Made once, used for every report.
  PlayGamesBackend::ReportCallback reportCallback_;
};

}  // namespace quillow
