/*
 * Records each call in public fields and posts the scripted answer through Social instead of
 * calling back at once. Answers are captured at the time of the call, so changing a field later
 * affects only later calls.
 */
#include "tests/support/ScriptedPlayGamesBackend.h"

#include <memory>

#include "platform/core/World.h"
#include "platform/services/playgames/Social.h"

namespace quillow::testing {

ScriptedPlayGamesBackend& ScriptedPlayGamesBackend::Install(World& world) {
  auto backend = std::make_unique<ScriptedPlayGamesBackend>(world);
  // Taken before the move, which leaves the pointer empty; Social then owns the object.
  ScriptedPlayGamesBackend& ref = *backend;
  world.Get<Social>().UseBackend(std::move(backend));
  return ref;
}

std::vector<std::string> ScriptedPlayGamesBackend::ReportedIds() const {
  std::vector<std::string> ids;
  for (const auto& r : reports) ids.push_back(r.first);
  return ids;
}

void ScriptedPlayGamesBackend::SignIn(SignInCallback done) {
  ++signIns;
  world_.Get<Social>().Post([status = signInAnswer, done = std::move(done)] { done(status); });
}

void ScriptedPlayGamesBackend::LoadAchievements(ListCallback done) {
  ++listLoads;
  // The posted callback shares this copy, so the pointer passed to done refers to it and not to
  // the list field.
  auto answer = std::make_shared<std::optional<std::vector<AchievementRecord>>>(list);
  world_.Get<Social>().Post([answer, done = std::move(done)] { done(answer->has_value() ? &**answer : nullptr); });
}

void ScriptedPlayGamesBackend::ReportProgress(const std::string& id, double percent, ReportCallback done) {
  reports.emplace_back(id, percent);
  world_.Get<Social>().Post([ok = reportsSucceed, done = std::move(done)] { done(ok); });
}

}  // namespace quillow::testing
