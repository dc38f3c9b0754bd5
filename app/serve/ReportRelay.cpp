/*
 * Turns a posted form into a report in the outbox, then empties the outbox into Trello through a
 * short-lived headless world. A request is checked and assembled first, stored second and
 * delivered last, so a failed delivery still leaves the report stored. The outbox folders link the
 * two halves: storing and delivering each open their own outbox object on them. One mutex spans
 * both, so requests take turns.
 */
#include "app/serve/ReportRelay.h"

#include <nlohmann/json.hpp>

#include "game/bugreport/UsageExample.h"
#include "platform/core/EngineLog.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/services/trello/ReportOutbox.h"

namespace quillow::app {

namespace {

// The first field of that name wins. A missing field and an empty one both come back as "", which
// is why Take needs only one test for either.
std::string Field(const PageRequest& request, const std::string& name) {
  for (const auto& [key, value] : request.fields)
    if (key == name) return value;
  return {};
}

ReportOutbox OutboxOf(const std::filesystem::path& dataFolder) {
  // The folders the game's reporter keeps its outbox in, under the server's data folder.
  return ReportOutbox(dataFolder / "outbox", dataFolder / "staging");
}

}  // namespace

ReportRelay::ReportRelay(std::filesystem::path dataFolder, Trello trello, std::vector<std::string> lists)
    : dataFolder_(std::move(dataFolder)), trello_(std::move(trello)), lists_(std::move(lists)) {}

// Filters character by character rather than refusing the name. Dots are dropped only while
// nothing has been kept yet, so "../my shot.png" becomes "myshot.png".
std::string ReportRelay::SafeAttachmentName(const std::string& name) {
  std::string out;
  for (char c : name) {
    const bool safe =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '_';
    if (safe && !(out.empty() && c == '.')) out.push_back(c);
    if (out.size() == 64) break;
  }
  return out;
}

std::size_t ReportRelay::Waiting() const { return OutboxOf(dataFolder_).Pending().size(); }

PageAnswer ReportRelay::Take(const PageRequest& request) {
  const std::string title = Field(request, "title");
  const std::string description = Field(request, "description");
  std::string list = Field(request, "list");
  if (title.empty() || description.empty() || title.size() > MAX_TITLE_BYTES)
    return {400, R"({"error":"a report needs a title (up to 200 bytes) and a description"})"};
  if (request.files.size() > MAX_ATTACHMENTS) return {400, R"({"error":"too many attachments"})"};
  // An unknown or missing list is no reason to refuse: the first configured list takes the report,
  // or "Bug" when none is configured.
  if (std::find(lists_.begin(), lists_.end(), list) == lists_.end()) list = lists_.empty() ? "Bug" : lists_.front();

  OutboxReport report;
  report.title = title;
  report.description = description;
  report.listName = list;
  std::vector<std::string> payloads;
  for (const auto& file : request.files) {
    OutboxAttachment a;
    a.kind = file.field == "image"  ? OutboxAttachment::Kind::Image
             : file.field == "text" ? OutboxAttachment::Kind::Text
                                    : OutboxAttachment::Kind::File;
    a.name = SafeAttachmentName(file.filename);
    // This file's payload is pushed only at the end of the loop body, so the count is still its
    // index: a nameless third file becomes "attachment3".
    if (a.name.empty()) a.name = "attachment" + std::to_string(payloads.size() + 1);
    a.mimeType = file.mimeType.empty() ? "application/octet-stream" : file.mimeType;
    report.attachments.push_back(std::move(a));
    payloads.push_back(file.bytes);
  }
  std::lock_guard lock(mutex_);
  std::string error;
  ReportOutbox outbox = OutboxOf(dataFolder_);
  if (!outbox.Add(report, payloads, &error))
    return {500, nlohmann::json{{"error", "the report could not be kept: " + error}}.dump()};
  if (!Deliver()) return {202, R"({"sent":false,"kept":true})"};
  return {200, R"({"sent":true})"};
}

bool ReportRelay::Deliver() {
  WorldConfig config;
  config.device.persistentDataPath = dataFolder_.string();
  config.settleBackgroundJobsEachFrame = true;
  HeadlessHost host(config);
  World& world = host.GetWorld();
  world.RegisterScene("ReportRelay", [this](World& w) {
    auto& reporter = w.CreateObject(UsageExample::SINGLETON_NAME).AddComponent<UsageExample>();
    reporter.yourKey = trello_.key;
    reporter.yourToken = trello_.token;
    reporter.currentBoard = trello_.board;
    reporter.trelloUrl = trello_.url;
    for (const auto& list : lists_) reporter.reportTypes.push_back({list, nullptr});
  });
  // The reporter logs an error when it cannot connect or Trello refuses a part: the report then
  // waits for the next one.
  bool failed = false;
  // Subscribed before the scene loads, so an error logged during the load ends the wait too.
  const Subscription errors = world.Log().LogMessageReceived.Subscribe(
      [&failed](const std::string&, const std::string&, LogType type) { failed = failed || type == LogType::Error; });
  world.LoadSceneNow("ReportRelay");
  // The reporter connects at its start and then delivers what waits in the outbox.
  const ReportOutbox outbox = OutboxOf(dataFolder_);
  // Stops at the first logged error, at an empty outbox or at the 60.0 limit. Take holds the mutex
  // meanwhile, so another report waits this long.
  host.StepUntilRealTime([&] { return failed || outbox.Pending().empty(); }, 60.0);
  // The outbox decides, not the flag: an error logged along the way does not matter once nothing
  // is left waiting.
  return outbox.Pending().empty();
}

}  // namespace quillow::app
