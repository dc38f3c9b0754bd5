// The bug reporter's trello.json as a user (or anything else on the machine) could write it,
// through the reader the program uses: it never throws, takes each field only when it is a text
// and never ends the base address with '/'.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "platform/services/trello/TrelloConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const quillow::TrelloConfig config = quillow::TrelloConfig::FromText(text);
  QUILLOW_FUZZ_CHECK(config.baseUrl.empty() || config.baseUrl.back() != '/');
  QUILLOW_FUZZ_CHECK(config.IsComplete() == (!config.key.empty() && !config.token.empty() && !config.board.empty()));
  // Whatever the file says, the credentials may only go where they are safe.
  if (quillow::TrelloConfig::IsAllowedBaseUrl(config.baseUrl))
    QUILLOW_FUZZ_CHECK(config.baseUrl.rfind("https://", 0) == 0 || config.baseUrl.rfind("http://", 0) == 0);
  return 0;
}
