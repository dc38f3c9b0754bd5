/*
 * Plays the part of the achievements service on this machine, with the player's progress kept in a
 * file of JSON lines. Each request settles its outcome at once, from the sign-in flag, the
 * reachability and the configuration, and hands the answer to the callback later through Social's
 * Post. Loading and reporting need a sign-in whose posted work has already run, and both read the
 * file afresh.
 */
#include "platform/services/playgames/LocalPlayGamesBackend.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/device/DataFolders.h"
#include "platform/services/playgames/Social.h"

namespace quillow {

std::filesystem::path LocalPlayGamesBackend::StateFile(World& world) {
  return world.Folders().EngineFolder("services") / "playgames-local.jsonl";
}

LocalPlayGamesBackend::LocalPlayGamesBackend(World& world, PlayGamesConfig config)
    : world_(world), config_(std::move(config)), file_(StateFile(world), world.Folders().EngineFolder("staging")) {}

LocalPlayGamesBackend::~LocalPlayGamesBackend() = default;

bool LocalPlayGamesBackend::Offline() const {
  return world_.System().Reachability() == InternetReachability::NotReachable;
}

void LocalPlayGamesBackend::Later(std::function<void()> work) {
  // The posted work may outlive this object and use its members, so it does nothing once alive_ is
  // gone; the callback is then not called.
  std::weak_ptr<int> alive = alive_;
  world_.Get<Social>().Post([alive, work = std::move(work)] {
    if (!alive.expired()) work();
  });
}

void LocalPlayGamesBackend::SignIn(SignInCallback done) {
  SignInStatus status = SignInStatus::Success;
  if (Offline()) status = SignInStatus::NetworkError;
  else if (config_.refuseSignIn) status = SignInStatus::Canceled;
  Later([this, status, done = std::move(done)] {
    // Set here and not in the call itself, so a load made right after a first SignIn still finds
    // the player signed out.
    if (status == SignInStatus::Success) signedIn_ = true;
    if (done) done(status);
  });
}

std::vector<AchievementRecord> LocalPlayGamesBackend::CurrentList() {
  const LocalAchievementFile::Contents contents = file_.Read();
  if (contents.unreadableLines > 0)
    world_.Log().Warning("Play Games (local): skipped " + std::to_string(contents.unreadableLines) +
                         " unreadable line(s) of " + file_.Path().string());
  // Configured achievements come first, in their order, then those found only in the file: a, b
  // configured and b, c stored give a (no progress), b, c.
  std::vector<AchievementRecord> list;
  for (const auto& a : config_.achievements) {
    auto stored = std::find_if(contents.records.begin(), contents.records.end(),
                               [&](const AchievementRecord& r) { return r.id == a.id; });
    list.push_back(stored != contents.records.end() ? *stored : AchievementRecord{a.id, false, 0});
  }
  for (const auto& r : contents.records) {
    const bool listed = std::any_of(list.begin(), list.end(), [&](const AchievementRecord& l) { return l.id == r.id; });
    if (!listed) list.push_back(r);
  }
  return list;
}

void LocalPlayGamesBackend::LoadAchievements(ListCallback done) {
  const bool available = signedIn_ && !Offline();
  // Shared so that the list lives as long as the posted work. The callback gets a bare pointer to
  // it, or null when signed out or offline, which differs from an empty list.
  auto list =
      std::make_shared<std::vector<AchievementRecord>>(available ? CurrentList() : std::vector<AchievementRecord>{});
  Later([available, list, done = std::move(done)] {
    if (done) done(available ? list.get() : nullptr);
  });
}

void LocalPlayGamesBackend::ReportProgress(const std::string& id, double percent, ReportCallback done) {
  bool success = false;
  const bool known =
      config_.achievements.empty() || std::any_of(config_.achievements.begin(), config_.achievements.end(),
                                                  [&](const PlayGamesAchievement& a) { return a.id == id; });
  if (signedIn_ && !Offline() && known && !id.empty()) {
    std::vector<AchievementRecord> stored = file_.Read().records;
    auto record = std::find_if(stored.begin(), stored.end(), [&](const AchievementRecord& r) { return r.id == id; });
    // insert may move the records, so its result replaces the old iterator.
    if (record == stored.end()) record = stored.insert(stored.end(), AchievementRecord{id, false, 0});
    // Progress only goes up, as on the service.
    record->percentCompleted = std::max(record->percentCompleted, std::clamp(percent, 0.0, 100.0));
    // With 60 stored, a report of 40 leaves 60; one of 150 is clamped to 100 and completes it.
    // Once true, completed stays true.
    record->completed = record->completed || record->percentCompleted >= 100.0;
    std::string error;
    success = file_.Write(stored, &error);
    if (!success) world_.Log().Warning("Play Games (local): could not write " + file_.Path().string() + ": " + error);
  }
  Later([success, done = std::move(done)] {
    if (done) done(success);
  });
}

}  // namespace quillow
