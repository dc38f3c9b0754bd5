/*
 * Brings a delivery test to a known start, a clean data folder with one save and a running
 * reporter, or on to a report that failed and waits in the outbox.
 */
#include "tests/game/bugreport/ReportDeliveryTestSupport.h"

#include <filesystem>
#include <fstream>

namespace quillow::testing {

void ReportDeliveryTest::WriteSave() { std::ofstream(Data() / "Quillow_1.save", std::ios::binary) << "save one"; }

std::vector<std::string> ReportDeliveryTest::AttachmentNames(const FakeTrelloServer::Card& card) {
  std::vector<std::string> names;
  for (const auto& a : card.attachments) names.push_back(a.name);
  return names;
}

void ReportDeliveryTest::Fresh(bool settled) {
  // The old world ends before its data folder is deleted, and the save is written before the
  // reporter starts.
  EndWorld();
  std::filesystem::remove_all(Data());
  std::filesystem::create_directories(Data());
  WorldConfig config = DefaultConfig();
  config.settleBackgroundJobsEachFrame = settled;
  NewWorld(config);
  ResetServer();
  WriteSave();
  StartReporter(Settings());
}

void ReportDeliveryTest::SendOneThatFails() {
  Fill("Ada", "Lamp flickers", "It flickers");
  TakeScreenshots(1);
  Send();
  ASSERT_TRUE(WaitForSendToEnd());
  ASSERT_TRUE(parts.failure->ActiveSelf());
  ASSERT_EQ(parts.reporter->Outbox().Pending().size(), 1u);
}

}  // namespace quillow::testing
