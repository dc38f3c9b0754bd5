// A Play Games reply body as a server (or anything between us and it) could send it, through the
// readers of the web back-end: what reads has the promised shape, the rest answers empty.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "platform/services/playgames/PlayGamesReplies.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  if (const auto page = quillow::PlayGamesReplies::Achievements(body)) {
    for (const auto& record : page->records) {
      QUILLOW_FUZZ_CHECK(!record.id.empty());
      QUILLOW_FUZZ_CHECK(record.percentCompleted == (record.completed ? 100.0 : 0.0));
    }
  }
  quillow::PlayGamesReplies::IsObject(body);
  return 0;
}
