#pragma once
// Which bug reports `quillow serve` takes from a browser: only from its own page (the Origin must
// be one of the addresses the page is served at), only bodies up to a size, and only a few a
// minute from one address. Anything else gets its refusal, and nothing of it is kept.
#include <chrono>
#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/serve/PageServer.h"

namespace quillow::app {

class ReportGate {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr int DEFAULT_REPORTS_PER_MINUTE = 3;
  static constexpr std::size_t DEFAULT_MAX_BODY_BYTES = 8u * 1024u * 1024u;

  struct Settings {
    // Origins whose pages may post ("http://127.0.0.1:8080").
    std::vector<std::string> origins;
    std::size_t maxBodyBytes = DEFAULT_MAX_BODY_BYTES;
    int reportsPerMinute = DEFAULT_REPORTS_PER_MINUTE;
  };

  explicit ReportGate(Settings settings) : settings_(std::move(settings)) {}

  // The origins of a page served on this port of this machine (127.0.0.1, localhost and ::1).
  static std::vector<std::string> LoopbackOrigins(int port);

  // Nothing when the report may go on (and it is counted for its sender); otherwise the answer
  // that refuses it: 403 for another origin, 413 for a body over the limit, 429 (with the seconds
  // to wait) for one report too many in a minute.
  std::optional<PageAnswer> Check(const PageRequest& request, Clock::time_point now);

 private:
  Settings settings_;
  std::map<std::string, std::deque<Clock::time_point>> recent_;
};

}  // namespace quillow::app
