// A report's report.json in the bug reporter's outbox as a hand edit or a damaged disk could
// leave it, through the reader a resume uses: it never throws, every name it lets through that
// becomes a path stays inside its folder, and what reads is written back and reads again the same.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "platform/services/trello/ReportOutbox.h"

namespace {

bool Same(const quillow::OutboxReport& a, const quillow::OutboxReport& b) {
  if (a.id != b.id || a.marker != b.marker || a.title != b.title || a.description != b.description ||
      a.listName != b.listName || a.reportFolderName != b.reportFolderName || a.cardId != b.cardId ||
      a.attachments.size() != b.attachments.size())
    return false;
  for (std::size_t i = 0; i < a.attachments.size(); ++i) {
    const auto &x = a.attachments[i], &y = b.attachments[i];
    if (x.kind != y.kind || x.name != y.name || x.mimeType != y.mimeType || x.payload != y.payload || x.done != y.done)
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using quillow::ReportOutbox;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto report = ReportOutbox::FromText(text);
  if (!report) return 0;
  QUILLOW_FUZZ_CHECK(report->reportFolderName.empty() || ReportOutbox::IsPlainName(report->reportFolderName));
  for (const auto& a : report->attachments) {
    QUILLOW_FUZZ_CHECK(ReportOutbox::IsPlainName(a.name));
    QUILLOW_FUZZ_CHECK(ReportOutbox::IsPlainName(a.payload));
    QUILLOW_FUZZ_CHECK(a.mimeType.find_first_of("\r\n") == std::string::npos);
  }
  const auto again = ReportOutbox::FromText(ReportOutbox::ToText(*report));
  QUILLOW_FUZZ_CHECK(again.has_value());
  QUILLOW_FUZZ_CHECK(Same(*report, *again));
  return 0;
}
