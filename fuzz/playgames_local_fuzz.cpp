// The local Play Games store (services/playgames-local.jsonl) as a damaged disk or a hand edit
// could leave it, through the reader the local back-end uses: it never throws, every record it
// keeps has an ID and a percentage in range, and what it writes back reads again the same.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "platform/services/playgames/LocalAchievementFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using quillow::LocalAchievementFile;
  const std::string text(reinterpret_cast<const char*>(data), size);
  const LocalAchievementFile::Contents contents = LocalAchievementFile::Parse(text);
  QUILLOW_FUZZ_CHECK(contents.unreadableLines >= 0);
  std::string again = R"({"format":"quillow-playgames-local","version":1})"
                      "\n";
  for (const auto& record : contents.records) {
    QUILLOW_FUZZ_CHECK(!record.id.empty());
    QUILLOW_FUZZ_CHECK(std::isfinite(record.percentCompleted));
    QUILLOW_FUZZ_CHECK(record.percentCompleted >= 0.0 && record.percentCompleted <= 100.0);
    again +=
        nlohmann::json{
            {"id", record.id}, {"completed", record.completed}, {"percentCompleted", record.percentCompleted}}
            .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
        "\n";
  }
  // Written as the store writes it, it reads back whole (IDs that were not UTF-8 aside).
  const LocalAchievementFile::Contents reread = LocalAchievementFile::Parse(again);
  QUILLOW_FUZZ_CHECK(reread.unreadableLines == 0);
  QUILLOW_FUZZ_CHECK(reread.records.size() <= contents.records.size());
  return 0;
}
