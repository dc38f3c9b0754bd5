// Reports that meet a hostile world on their way to Trello: a server that stores and then drops
// the connection, a data folder whose path is not UTF-8, a server that asks to be left alone for
// a while. Each report still arrives once, whole. (The outbox's side: ReportDeliveryOutboxTest.)
#include <filesystem>
#include <fstream>
#include <set>

#include "platform/core/FileIO.h"
#include "tests/game/bugreport/ReportDeliveryTestSupport.h"

namespace quillow {
namespace {

using testing::ReportDeliveryTest;
using Failure = FakeTrelloServer::Failure;
using Endpoint = FakeTrelloServer::Endpoint;
namespace fs = std::filesystem;

TEST_F(ReportDeliveryTest, AServerThatStoresAndThenDropsTheConnectionAtAnyStepGetsEachPartOnce) {
  struct Step {
    const char* what;
    Endpoint endpoint;
    int skip;
  };
  const Step steps[] = {{"the card", Endpoint::CreateCard, 0},
                        {"the screenshot", Endpoint::Attachment, 0},
                        {"the short log", Endpoint::Attachment, 1},
                        {"the save", Endpoint::Attachment, 2}};
  for (const Step& step : steps) {
    for (const bool restart : {true, false}) {
      SCOPED_TRACE(std::string(step.what) + (restart ? ", resumed by the next run" : ", resumed by the next send"));
      Fresh();
      server->FailNext(step.endpoint, Failure::StoreThenDrop, step.skip);
      SendOneThatFails();
      ASSERT_EQ(server->Cards().size(), 1u) << "the server kept what it was sent before it dropped the connection";

      if (restart) {
        NewWorld();
        StartReporter(Settings());
      } else {
        Fill("Ada", "Second", "Another");
        Send();
      }
      ASSERT_TRUE(WaitFor([&] { return parts.reporter->Outbox().Pending().empty(); }))
          << ::testing::PrintToString(world().Log().Messages());
      const auto cards = server->Cards();
      const FakeTrelloServer::Card* first = CardNamed(cards, "Lamp flickers");
      ASSERT_NE(first, nullptr);
      EXPECT_EQ(cards.size(), restart ? 1u : 2u) << "no second card for the same report";
      EXPECT_EQ(AttachmentNames(*first), allParts) << "each part once, in order";
    }
  }
}

TEST_F(ReportDeliveryTest, ADataFolderWhosePathIsNotUtf8SendsAndKeepsItsCopiesThere) {
  const fs::path odd = Data() / std::string(
                                    "sp\xE9\xFF"
                                    "cial");
  fs::create_directories(odd);
  std::set<fs::path> before;
  for (const auto& e : fs::directory_iterator(Data())) before.insert(e.path());
  WorldConfig config = DefaultConfig();
  config.device.persistentDataPath = odd.string();
  NewWorld(config);
  std::ofstream(odd / "Quillow_1.save", std::ios::binary) << "save one";
  // The first send fails part-way, so the report is read back from the outbox.
  StartReporter(Settings());
  server->FailNext(Endpoint::Attachment, Failure::ServerError, 1);
  Fill("Ada", "Odd folder", "Bytes");
  TakeScreenshots(1);
  Send();
  ASSERT_TRUE(WaitForSendToEnd());
  EXPECT_TRUE(parts.failure->ActiveSelf()) << "the send ends in the failure panel, not a panel that stays";

  NewWorld(config);
  StartReporter(Settings());
  ASSERT_TRUE(WaitFor([&] { return parts.reporter->Outbox().Pending().empty(); }))
      << ::testing::PrintToString(world().Log().Messages());
  const auto cards = server->Cards();
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(AttachmentNames(cards[0]), allParts);
  std::vector<fs::path> folders;
  for (const auto& e : fs::directory_iterator(odd))
    if (e.is_directory() && e.path().filename().string().rfind("Odd folder", 0) == 0) folders.push_back(e.path());
  ASSERT_EQ(folders.size(), 1u) << "the local copies lie in the odd folder itself";
  EXPECT_EQ(ReadWholeFile(folders[0] / "Quillow_TrelloBug.save"), "save one");
  EXPECT_TRUE(fs::exists(folders[0] / "SimpleLog.txt"));
  for (const auto& e : fs::directory_iterator(Data()))
    EXPECT_TRUE(before.count(e.path())) << e.path() << " lies outside the data folder";
}

TEST_F(ReportDeliveryTest, RetryAfterIsWaitedOutBoundedBeforeTheOutboxTriesAgain) {
  // Checked on the clock the reporter itself waits on (the world's real time, which a headless
  // run moves one frame at a time) in a settled run, where every request the reporter makes is
  // answered within the frame that made it: how fast this machine is changes nothing seen here.
  struct Case {
    const char* what;
    Failure failure;
    std::string retryAfter;
    double wait;  // seconds the reporter waits: the Retry-After, cut to the cap of 4 s
  };
  const Case cases[] = {
      {"429 for 3 s", Failure::TooManyRequests, "3", 3},
      {"503 for 2 s", Failure::Unavailable, "2", 2},
      {"429 for an hour, cut to the cap", Failure::TooManyRequests, "3600", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh(true);
    parts.reporter->maxRetryAfterSeconds = 4;
    server->SetRetryAfter(c.retryAfter);
    server->FailNext(Endpoint::CreateCard, c.failure);
    SendOneThatFails();
    // The frame that ended the send is the frame that met the failure.
    const double failedAt = world().Clock().RealtimeSinceStartup();
    const double resumeAt = parts.reporter->RetryNotBefore();
    EXPECT_NEAR(resumeAt - failedAt, c.wait, 1e-9) << "the server's Retry-After, never more than the cap";
    const std::size_t requestsAtFailure = server->Requests().size();
    while (world().Clock().RealtimeSinceStartup() < resumeAt - 1e-3) {
      StepFrames(1);
      ASSERT_EQ(server->Requests().size(), requestsAtFailure)
          << "a request " << resumeAt - world().Clock().RealtimeSinceStartup() << " s before the server's Retry-After";
    }
    // Once the wait is over the outbox goes again by itself, at once.
    ASSERT_TRUE(host().StepUntil([&] { return parts.reporter->Outbox().Pending().empty(); }, 60))
        << "the outbox did not try again within a second of the wait's end";
    ASSERT_EQ(server->Cards().size(), 1u);
    EXPECT_EQ(AttachmentNames(server->Cards()[0]), allParts);
  }
}

}  // namespace
}  // namespace quillow
