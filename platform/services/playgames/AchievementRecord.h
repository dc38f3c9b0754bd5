#pragma once
#include <string>

namespace quillow {

// One achievement of the player as the service reports it.
struct AchievementRecord {
  // The service's identifier.
  std::string id;
  bool completed = false;
  // 0..100
  double percentCompleted = 0;
};

}  // namespace quillow
