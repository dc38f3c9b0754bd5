#pragma once
// What a Play Games back-end offers the engine's social interface. Every callback comes on the
// main thread in a later frame, never from inside the call that asked.
#include <functional>
#include <string>
#include <vector>

#include "platform/services/playgames/AchievementRecord.h"

namespace quillow {

// The sign-in result; 0 is success.
enum class SignInStatus : int { Success = 0, Canceled = 1, NetworkError = 2, NotAuthenticated = 3, InternalError = 4 };

const char* SignInStatusName(SignInStatus status);

class PlayGamesBackend {
 public:
  using SignInCallback = std::function<void(SignInStatus)>;
  // nullptr when no list could be had (signed out, offline, a failed request).
  using ListCallback = std::function<void(const std::vector<AchievementRecord>*)>;
  using ReportCallback = std::function<void(bool)>;

  virtual ~PlayGamesBackend() = default;
  virtual void SignIn(SignInCallback done) = 0;
  virtual void LoadAchievements(ListCallback done) = 0;
  // percent 100 unlocks the achievement.
  virtual void ReportProgress(const std::string& id, double percent, ReportCallback done) = 0;
};

}  // namespace quillow
