/*
 * Carries an achievement from its game name to the platform service, with the preference store as
 * the memory between runs. Start asks for a sign-in; the answer passes through
 * ProcessAuthentication, which asks for the player's list, and ProcessLoadedAchievements then
 * sends again what the preferences remember and the list shows as not completed. SetAchievement is
 * the entry for new and remembered requests alike, so both pass the same checks. The instance and
 * the two progress flags belong to the current World, and the sign-in and list answers reach the
 * handler through a Ref because it may be gone by then.
 */
#include "game/achievements/AchievementHandler.h"

#include "game/achievements/AchievementTable.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "platform/device/PreferenceStore.h"
#include "platform/framework/Framework.h"
#include "platform/services/playgames/PlayGamesPlatform.h"
#include "platform/services/playgames/Social.h"

namespace quillow {

namespace {

struct AchievementHandlerStatics {
  Ref<AchievementHandler> Instance;
  bool AuthenticationWorked = false;
  bool AchievementsLoaded = false;
};

AchievementHandlerStatics& Statics() { return World::Current().Get<AchievementHandlerStatics>(); }

const char* ReachabilityName(InternetReachability reachability) {
  switch (reachability) {
    case InternetReachability::NotReachable:
      return "NotReachable";
    case InternetReachability::ReachableViaCarrierDataNetwork:
      return "ReachableViaCarrierDataNetwork";
    case InternetReachability::ReachableViaLocalAreaNetwork:
      return "ReachableViaLocalAreaNetwork";
  }
  // Reached only by a value outside the enumeration, which is named as no connection.
  return "NotReachable";
}

bool IsCompleted(const AchievementRecord& record) { return record.percentCompleted == 100.0 || record.completed; }

}  // namespace

AchievementHandler::AchievementHandler() {
  for (const auto& entry : ACHIEVEMENT_TABLE) AchievementNamesToPlatform.emplace_back(entry.name, entry.id);
}

AchievementHandler* AchievementHandler::Instance() { return Statics().Instance.Get(); }
bool& AchievementHandler::AuthenticationWorked() { return Statics().AuthenticationWorked; }
bool& AchievementHandler::AchievementsLoaded() { return Statics().AchievementsLoaded; }

void AchievementHandler::Awake() {
  AchievementHandler* current = Instance();
  if (current && current != this) {
    // Set before Destroy, so Start and OnDestroy skip this component whenever they run and the
    // first handler stays registered.
    duplicate_ = true;
    GetWorld().Destroy(*this);
    return;
  }
  Statics().Instance = this;
  GetWorld().DontDestroyOnLoad(GetGameObject());
  World* world = &GetWorld();
  // Holds the world and not the handler, so a late report answer touches nothing of a destroyed
  // component.
  reportCallback_ = [world](bool success) {
    if (!success) world->Log().Info("Failed to report achievement");
  };
}

void AchievementHandler::Start() {
  if (duplicate_) return;
  DoLogin();
}

void AchievementHandler::OnDestroy() {
  if (!duplicate_ && Instance() == this) Statics().Instance = nullptr;
}

void AchievementHandler::DoLogin() {
  if (AuthenticationWorked() || signInPending_) return;
  // Raised before Authenticate: an answer given inside that call clears it again, where raising it
  // afterwards would leave it set and block later sign-ins.
  signInPending_ = true;
  Ref<AchievementHandler> self(this);
  PlayGamesPlatform::Instance().Authenticate([self](SignInStatus status) {
    if (AchievementHandler* handler = self.Get()) handler->ProcessAuthenticationGoogle(status);
  });
}

void AchievementHandler::ProcessAuthenticationGoogle(SignInStatus status) {
  // Cleared for success and failure alike, so a failed sign-in can be tried again through DoLogin.
  signInPending_ = false;
  ProcessAuthentication(status == SignInStatus::Success);
}

void AchievementHandler::ProcessAuthentication(bool success) {
  World& world = GetWorld();
  Social& social = world.Get<Social>();
  // A failed answer still counts as a sign-in when the social service already holds an
  // authenticated user.
  if (!success) success = social.LocalUserAuthenticated();
  if (!success) {
    if (world.System().IsDebugBuild())
      world.Log().Error(std::string("Failed to authenticate False ") + ReachabilityName(world.System().Reachability()));
    return;
  }
  if (world.System().IsDebugBuild()) world.Log().Error("Authenticated, checking achievements");
  // Must be set before the list is processed, because SetAchievement stops short of reporting
  // while this is false.
  AuthenticationWorked() = true;
  Ref<AchievementHandler> self(this);
  social.LoadAchievements([self](const std::vector<AchievementRecord>* records) {
    if (AchievementHandler* handler = self.Get()) handler->ProcessLoadedAchievements(records);
  });
}

void AchievementHandler::ProcessLoadedAchievements(const std::vector<AchievementRecord>* achievements) {
  // An earlier list and the loaded flag stay as they were, and remembered requests wait for
  // another load.
  if (!achievements || achievements->empty()) {
    GetWorld().Log().Error("Error: no achievements found");
    return;
  }
  theAchievements = *achievements;
  AchievementsLoaded() = true;

  PreferenceStore& preferences = GetWorld().Preferences();
  // Names are gathered first, so the walk over the list has ended before SetAchievement starts
  // reporting.
  std::vector<std::string> toReport;
  for (const auto& record : *theAchievements) {
    if (IsCompleted(record)) continue;
    // Stays empty for a platform identifier the table does not have, and such a record is skipped.
    std::string name;
    for (const auto& [gameName, platformId] : AchievementNamesToPlatform)
      if (platformId == record.id) name = gameName;
    if (!name.empty() && preferences.GetInt(PreferenceKey(name)) == 1) toReport.push_back(name);
  }
  // The preference is already 1 for these names, so they are reported without the unlock sound.
  for (const auto& name : toReport) SetAchievement(name);
}

// For example, "06_Smart_robot" gives "CgkIq7uL9wQ0EAIQAE", while an identifier passed in comes
// back unchanged.
std::string AchievementHandler::Translate(const std::string& name) const {
  for (const auto& [gameName, platformId] : AchievementNamesToPlatform)
    if (gameName == name) return platformId;
  return name;
}

// Without a loaded list nothing counts as completed, so SetAchievement reports rather than holds
// back.
bool AchievementHandler::IsCompletedInList(const std::string& platformId) const {
  if (!theAchievements) return false;
  for (const auto& record : *theAchievements)
    if (record.id == platformId && IsCompleted(record)) return true;
  return false;
}

void AchievementHandler::SetAchievement(const std::string& achievementName) {
  if (achievementName.empty()) return;
  World& world = GetWorld();
  // The player hears an achievement the first time it is earned, signed in or not.
  if (world.Preferences().GetInt(PreferenceKey(achievementName)) == 0) PlayUnlockSound();
  // Written after the check for the sound, which needs the old value, and before the sign-in
  // check, so a signed-out request is kept.
  world.Preferences().SetInt(PreferenceKey(achievementName), 1);
  world.Log().Error("want to report Achievement " + achievementName);
  if (!AuthenticationWorked()) return;
  // The list carries platform identifiers, so the name is translated before it is looked up.
  if (IsCompletedInList(Translate(achievementName))) return;
  // A report does not change the loaded list, so asking again for the same name can report it
  // again.
  ReportAchievement(achievementName);
}

void AchievementHandler::PlayUnlockSound() {
  World& world = GetWorld();
  AudioMixer* mixer = world.TryGet<AudioMixer>();
  // A world without a mixer stays silent, and the achievement is still remembered and reported.
  if (!mixer) return;
  const OptionsData* options = world.Get<Framework>().Options().Data();
  const std::shared_ptr<AudioClip> unlocked = AudioClip::Create("Achievement Unlocked", UNLOCKSOUNDSECONDS);
  mixer->PlayOneShot(*unlocked, AudioMixerGroup::SoundEffects, options ? options->sfxVolume : 1.0f);
}

// Progress is sent as 100 percent, never as a part.
void AchievementHandler::ReportAchievement(const std::string& toSet) {
  GetWorld().Get<Social>().ReportProgress(Translate(toSet), 100.0, reportCallback_);
}

// When signed out this only starts the sign-in; its success does not open the screen, so the
// player has to ask again.
void AchievementHandler::ShowAchievementUI() {
  if (!AuthenticationWorked()) {
    DoLogin();
    return;
  }
  PlayGamesPlatform::Instance().Activate();
  GetWorld().Get<Social>().ShowAchievementsUI();
}

void AchievementHandler::UnsetAchievement(const std::string&) {}

void AchievementHandler::ClearALLStats() {}

// The first pass returns the registered instance only if it is among the objects found; the second
// accepts any handler not marked as a duplicate, since a marked one is on its way out.
AchievementHandler* AchievementHandler::FindInScene(World& world) {
  const auto handlers = world.FindObjectsOfType<AchievementHandler>();
  AchievementHandler* instance = Instance();
  for (AchievementHandler* h : handlers)
    if (h == instance) return h;
  for (AchievementHandler* h : handlers)
    if (!h->duplicate_) return h;
  return nullptr;
}

}  // namespace quillow
