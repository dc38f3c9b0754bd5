#pragma once
// Bug reports in the browser: the page's own server (`quillow serve`) holds the Trello
// credentials, so the game posts each report there (POST /api/report on the page's origin, one
// form with the title, description, list and the attachments as files) instead of talking to
// Trello. The post goes through the browser's fetch and never holds the page: it starts when made,
// and the game asks each frame whether the answer is in (a routine waits with WaitUntil). Only in
// the browser build.
#include <string>
#include <vector>

#include "platform/services/trello/ReportOutbox.h"

namespace quillow {

class PageReportPost {
 public:
  // Starts the post (returns at once).
  PageReportPost(const OutboxReport& report, const std::vector<std::string>& payloads);
  // A post given up before its answer: the answer is let go.
  ~PageReportPost();
  PageReportPost(const PageReportPost&) = delete;
  PageReportPost& operator=(const PageReportPost&) = delete;

  // True once the server answered or the post failed.
  bool Done() const;
  // Once done: true when the server took the report (it answered 200 or 202); false, with the
  // reason in error, otherwise (no page, no server, refused, too many reports).
  bool Taken(std::string& error) const;

 private:
  int id_ = 0;
  std::string startError_;
};

}  // namespace quillow
