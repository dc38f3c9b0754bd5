#pragma once
// The fixture of the delivery tests (ReportDelivery*Test.cpp): a fresh data folder, server and run
// with the reporter connected, and one report that fails part-way.
#include <string>
#include <vector>

#include "tests/game/bugreport/ReporterFixture.h"

namespace quillow::testing {

class ReportDeliveryTest : public ReporterFixture {
 protected:
  void WriteSave();
  std::vector<std::string> AttachmentNames(const FakeTrelloServer::Card& card);
  // A fresh data folder, server and run with the reporter connected. A settled run waits at the
  // end of every frame for the background work begun in it (as headless program runs do), so
  // what the reporter does happens in the same frames however fast the machine is.
  void Fresh(bool settled = false);
  // One report (with one screenshot) that fails part-way and waits in the outbox.
  void SendOneThatFails();
  const std::vector<std::string> allParts{"ScreenShot1.jpg", "Simple_Log.txt", "Quillow_TrelloBug.save"};
};

}  // namespace quillow::testing
