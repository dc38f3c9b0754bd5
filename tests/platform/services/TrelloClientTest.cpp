#include "platform/services/trello/TrelloClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <thread>

#include "platform/services/trello/TrelloConfig.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

class TrelloClientTest : public testing::WorldFixture {};

TEST_F(TrelloClientTest, ScrubTakesOutKeyAndTokenEvenWhenEitherIsPartOfTheMark) {
  struct Case {
    const char* key;
    const char* token;
    const char* text;
    const char* scrubbed;
  };
  const Case cases[] = {
      {"k3y", "t0k", "GET k3y and t0k, k3yk3y", "GET [hidden] and [hidden], [hidden][hidden]"},
      {"i", "t0k", "hi t0k", "h[hidden] [hidden]"},
      {"k3y", "hidden", "hidden k3y", "[hidden] [hidden]"},
      {"[hidden]", "d", "[hidden] d", "[hidden] [hidden]"},
      {"e", "n", "een", "[hidden][hidden][hidden]"},
      // Overlapping secrets: the longer one at a place wins, nothing of either is left.
      {"abc", "abcdef", "xabcdefx abcx", "x[hidden]x [hidden]x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    auto client = std::make_shared<TrelloClient>(world(), c.key, c.token);
    // A scrub that loops would hang the whole suite: it runs on a thread of its own, given a bound.
    auto result = std::make_shared<std::promise<std::string>>();
    auto done = result->get_future();
    std::thread([client, result, text = std::string(c.text)] { result->set_value(client->Scrub(text)); }).detach();
    if (done.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
      ADD_FAILURE() << "the scrub does not end";
      std::_Exit(1);  // the looping thread cannot be stopped
    }
    EXPECT_EQ(done.get(), c.scrubbed);
  }
}

}  // namespace
}  // namespace quillow
