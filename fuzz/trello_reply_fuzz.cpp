// A Trello reply body as a server (or anything between us and it) could send it, through every
// reader the Trello client uses: what reads has the promised shape, the rest answers empty.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "platform/services/trello/TrelloReplies.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  if (const auto boards = quillow::TrelloReplies::Boards(body)) QUILLOW_FUZZ_CHECK(boards->size() <= size);
  if (const auto lists = quillow::TrelloReplies::Lists(body)) QUILLOW_FUZZ_CHECK(lists->size() <= size);
  if (const auto id = quillow::TrelloReplies::CreatedId(body)) QUILLOW_FUZZ_CHECK(!id->empty());
  if (const auto cards = quillow::TrelloReplies::Cards(body))
    for (const auto& card : *cards) QUILLOW_FUZZ_CHECK(!card.id.empty());
  if (const auto names = quillow::TrelloReplies::AttachmentNames(body)) QUILLOW_FUZZ_CHECK(names->size() <= size);
  return 0;
}
