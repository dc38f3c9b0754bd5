/*
 * Stands between the game and one replaceable back-end, which is created on first use from the
 * stored configuration. Requests go straight to the back-end, and each answer passes a generation
 * check on its way back, so a swap silences whatever the old one still owed. Work handed to Post
 * waits in a queue that a frame hook empties before Update. The achievements screen is filled from
 * the same list request, merged with the configured titles.
 */
#include "platform/services/playgames/Social.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/services/playgames/AchievementsScreen.h"
#include "platform/services/playgames/LocalPlayGamesBackend.h"
#include "platform/services/playgames/WebPlayGamesBackend.h"

namespace quillow {

Social::Social(World& world) : world_(world) {
  world_.AddFrameHook(FramePhase::BeforeUpdate, [this] { RunPosted(); });
}

Social::~Social() = default;

void Social::Configure(PlayGamesConfig config) {
  config_ = std::move(config);
  configured_ = true;
  backend_.reset();
  // Replacing the pointer frees the old token, because callbacks hold it only weakly; their
  // expired() check then turns true and their answers are dropped.
  generation_ = std::make_shared<int>(0);
  authenticated_ = false;
}

void Social::UseBackend(std::unique_ptr<PlayGamesBackend> backend) {
  // The configuration stays as it was, so the achievements screen still takes its titles and order
  // from it.
  backend_ = std::move(backend);
  generation_ = std::make_shared<int>(0);
  authenticated_ = false;
}

PlayGamesBackend& Social::Backend() {
  if (!backend_) {
    if (config_.backend == PlayGamesBackendKind::Web) backend_ = std::make_unique<WebPlayGamesBackend>(world_, config_);
    else backend_ = std::make_unique<LocalPlayGamesBackend>(world_, config_);
  }
  return *backend_;
}

void Social::Authenticate(PlayGamesBackend::SignInCallback done) {
  std::weak_ptr<int> generation = generation_;
  Backend().SignIn([this, generation, done = std::move(done)](SignInStatus status) {
    if (generation.expired()) return;
    // Set before done runs, so a callback that opens the achievements screen straight away finds
    // the player signed in. A failed attempt leaves an earlier success standing.
    if (status == SignInStatus::Success) authenticated_ = true;
    if (done) done(status);
  });
}

void Social::LoadAchievements(PlayGamesBackend::ListCallback done) {
  std::weak_ptr<int> generation = generation_;
  Backend().LoadAchievements([generation, done = std::move(done)](const std::vector<AchievementRecord>* records) {
    if (!generation.expired() && done) done(records);
  });
}

void Social::ReportProgress(const std::string& id, double percent, PlayGamesBackend::ReportCallback done) {
  std::weak_ptr<int> generation = generation_;
  Backend().ReportProgress(id, percent, [generation, done = std::move(done)](bool success) {
    if (!generation.expired() && done) done(success);
  });
}

void Social::ShowAchievementsUI() {
  if (!authenticated_) {
    world_.Log().Info("Achievements screen: the player is not signed in");
    return;
  }
  LoadAchievements([this](const std::vector<AchievementRecord>* records) {
    std::vector<AchievementsScreen::Entry> entries;
    auto unlocked = [&](const std::string& id) {
      // Without a list the configured achievements still show, all locked, and loadFailed tells
      // the screen why.
      if (!records) return false;
      for (const auto& r : *records)
        if (r.id == id) return r.completed || r.percentCompleted >= 100.0;
      return false;
    };
    for (const auto& a : config_.achievements) entries.push_back({a.title.empty() ? a.id : a.title, unlocked(a.id)});
    // Achievements the service knows beyond the configured ones show under their identifier.
    if (records)
      for (const auto& r : *records) {
        bool known = false;
        for (const auto& a : config_.achievements) known = known || a.id == r.id;
        if (!known) entries.push_back({r.id, r.completed || r.percentCompleted >= 100.0});
      }
    // An existing screen is refilled, so asking twice does not stack a second one; a new one is
    // kept across scene loads.
    AchievementsScreen* screen = world_.FindObjectOfType<AchievementsScreen>();
    if (!screen) {
      GameObject& object = world_.CreateObject("AchievementsScreen");
      world_.DontDestroyOnLoad(object);
      screen = &object.AddComponent<AchievementsScreen>();
    }
    screen->entries = std::move(entries);
    screen->loadFailed = records == nullptr;
  });
}

void Social::Post(std::function<void()> work) { posted_.push_back(std::move(work)); }

void Social::RunPosted() {
  // Work posted while this runs waits for the next frame, as every answer does.
  auto due = std::move(posted_);
  // A moved-from vector has no promised contents, so it is emptied explicitly before work can post
  // into it.
  posted_.clear();
  for (auto& work : due) {
    // Caught per item, so one throwing callback does not cost the others in this frame their turn.
    try {
      work();
    } catch (const std::exception& e) {
      world_.Log().Exception(std::string("Play Games answer failed: ") + e.what());
    } catch (...) {
      world_.Log().Exception("Play Games answer failed");
    }
  }
}

}  // namespace quillow
