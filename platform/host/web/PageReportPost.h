#pragma once
// Bug reports in the browser: the page's own server (`quillow serve`) holds the Trello
// credentials, so the game posts each report there (POST /api/report on the page's origin, one
// form with the title, description, list and the attachments as files) instead of talking to
// Trello. Only in the browser build.
#include <string>
#include <vector>

#include "platform/services/trello/ReportOutbox.h"

namespace quillow {

// True once the server has taken the report (it answered 200 or 202); false, with the reason in
// error, otherwise (no server, refused, too many reports).
bool PostReportToPage(const OutboxReport& report, const std::vector<std::string>& payloads, std::string& error);

}  // namespace quillow
