#include "app/serve/ReportGate.h"

#include <algorithm>
#include <cmath>

namespace quillow::app {

std::vector<std::string> ReportGate::LoopbackOrigins(int port) {
  const std::string p = std::to_string(port);
  return {"http://127.0.0.1:" + p, "http://localhost:" + p, "http://[::1]:" + p};
}

std::optional<PageAnswer> ReportGate::Check(const PageRequest& request, Clock::time_point now) {
  // A browser names the page a POST comes from; a page of another site (or no page at all) does
  // not get to file reports under this server's Trello account.
  if (request.origin.empty() ||
      std::find(settings_.origins.begin(), settings_.origins.end(), request.origin) == settings_.origins.end())
    return PageAnswer{403, R"({"error":"reports are taken from this server's own page only"})"};
  if (request.bodyBytes > settings_.maxBodyBytes) return PageAnswer{413, R"({"error":"the report is too large"})"};
  auto& times = recent_[request.peer];
  while (!times.empty() && now - times.front() >= std::chrono::minutes(1)) times.pop_front();
  if (static_cast<int>(times.size()) >= settings_.reportsPerMinute) {
    const double wait = std::chrono::duration<double>(times.front() + std::chrono::minutes(1) - now).count();
    const int seconds = std::max(1, static_cast<int>(std::ceil(wait)));
    return PageAnswer{429,
                      R"({"error":"too many reports from this address","retryAfter":)" + std::to_string(seconds) + "}"};
  }
  times.push_back(now);
  // Forget senders that have been quiet for a minute, so the table does not grow without end.
  for (auto it = recent_.begin(); it != recent_.end();) {
    if (it->second.empty() || now - it->second.back() >= std::chrono::minutes(1)) it = recent_.erase(it);
    else ++it;
  }
  return std::nullopt;
}

}  // namespace quillow::app
