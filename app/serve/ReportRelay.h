#pragma once
// Sends the bug reports a browser posted to `quillow serve` on to Trello with the game's own
// client and outbox: each report is kept in the server's outbox (its data folder) first, then a
// headless run of the game's reporter connects to the board and delivers everything waiting there,
// so a report that Trello did not take goes with the next one instead of being lost.
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "app/serve/PageServer.h"

namespace quillow::app {

class ReportRelay {
 public:
  struct Trello {
    std::string key;
    std::string token;
    std::string board;
    std::string url;
  };
  static constexpr std::size_t MAX_TITLE_BYTES = 200;
  static constexpr std::size_t MAX_ATTACHMENTS = 8;

  ReportRelay(std::filesystem::path dataFolder, Trello trello, std::vector<std::string> lists);

  // The page's answer: 200 with {"sent":true} once Trello has the report, 202 when it is kept in
  // the outbox for later, 400 for a report without a title or description (kept nowhere).
  PageAnswer Take(const PageRequest& request);
  // The reports still waiting in the outbox.
  std::size_t Waiting() const;

  // An attachment's name as the card and the local copy may carry it: letters, digits, '.', '-'
  // and '_', no leading dot, at most 64 characters ("" when nothing is left).
  static std::string SafeAttachmentName(const std::string& name);

 private:
  bool Deliver();

  std::filesystem::path dataFolder_;
  Trello trello_;
  std::vector<std::string> lists_;
  std::mutex mutex_;
};

}  // namespace quillow::app
