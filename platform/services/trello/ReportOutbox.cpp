/*
 * Stores each report as a folder named by its ID and reads the folders back as a queue. Add picks
 * the ID, writes the payload files and then calls Save for report.json; the caller calls Save
 * again as uploads progress and Remove when the report is no longer needed. Pending rebuilds
 * reports through FromJson, which accepts what ToJson writes and rejects a record with a missing
 * or mistyped field. The object holds just two paths, so the state lives on disk.
 */
#include "platform/services/trello/ReportOutbox.h"

#include <fmt/chrono.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/core/FileIO.h"

namespace quillow {

namespace {

using nlohmann::json;

const char* KindName(OutboxAttachment::Kind kind) {
  switch (kind) {
    case OutboxAttachment::Kind::Image: return "image";
    case OutboxAttachment::Kind::Text: return "text";
    default: return "file";
  }
}

// The reverse of KindName; the two must change together, since an unknown name makes FromJson
// reject the whole report.
std::optional<OutboxAttachment::Kind> KindOf(const std::string& name) {
  if (name == "image") return OutboxAttachment::Kind::Image;
  if (name == "text") return OutboxAttachment::Kind::Text;
  if (name == "file") return OutboxAttachment::Kind::File;
  return std::nullopt;
}

json ToJson(const OutboxReport& r) {
  json attachments = json::array();
  for (const auto& a : r.attachments)
    attachments.push_back({{"kind", KindName(a.kind)}, {"name", a.name}, {"mimeType", a.mimeType},
                           {"payload", a.payload}, {"done", a.done}});
  return {{"id", r.id},
          {"title", r.title},
          {"description", r.description},
          {"listName", r.listName},
          {"reportFolder", r.reportFolder},
          {"cardId", r.cardId},
          {"attachments", attachments}};
}

// Strict on purpose of resuming: one bad field or attachment gives nothing rather than a partial
// report. A key newly required here would therefore make Pending pass over reports already on disk
// without it.
std::optional<OutboxReport> FromJson(const json& j) {
  if (!j.is_object()) return std::nullopt;
  auto text = [&](const char* name) -> std::optional<std::string> {
    auto it = j.find(name);
    if (it == j.end() || !it->is_string()) return std::nullopt;
    return it->get<std::string>();
  };
  OutboxReport r;
  for (auto [field, name] : {std::pair{&r.id, "id"}, std::pair{&r.title, "title"}, std::pair{&r.description, "description"},
                             std::pair{&r.listName, "listName"}, std::pair{&r.reportFolder, "reportFolder"},
                             std::pair{&r.cardId, "cardId"}}) {
    auto v = text(name);
    if (!v) return std::nullopt;
    *field = *v;
  }
  auto list = j.find("attachments");
  if (list == j.end() || !list->is_array()) return std::nullopt;
  for (const auto& a : *list) {
    if (!a.is_object()) return std::nullopt;
    OutboxAttachment out;
    // On a const json, operator[] needs the key to exist, so contains comes first in each of these
    // tests.
    const auto kind = a.contains("kind") && a["kind"].is_string() ? KindOf(a["kind"].get<std::string>()) : std::nullopt;
    if (!kind || !a.contains("name") || !a["name"].is_string() || !a.contains("payload") || !a["payload"].is_string() ||
        !a.contains("mimeType") || !a["mimeType"].is_string() || !a.contains("done") || !a["done"].is_boolean())
      return std::nullopt;
    out.kind = *kind;
    out.name = a["name"];
    out.mimeType = a["mimeType"];
    out.payload = a["payload"];
    out.done = a["done"];
    // The name is joined to the report's folder by PayloadPath, so one such as "../x" must not
    // lead out of it; "part0.bin" passes.
    if (out.payload.find('/') != std::string::npos || out.payload == ".." || out.payload.empty()) return std::nullopt;
    r.attachments.push_back(std::move(out));
  }
  return r;
}

}  // namespace

// A report without attachments is finished as soon as it has a card ID, because all_of is true for
// an empty range.
bool OutboxReport::Finished() const {
  return !cardId.empty() && std::all_of(attachments.begin(), attachments.end(), [](const auto& a) { return a.done; });
}

ReportOutbox::ReportOutbox(std::filesystem::path folder, std::filesystem::path stagingFolder)
    : folder_(std::move(folder)), staging_(std::move(stagingFolder)) {}

// IDs become folder names. Excluding dots and slashes keeps paths inside the outbox, and excluding
// the empty ID stops Remove from deleting the outbox folder itself.
bool ReportOutbox::IsValidId(const std::string& id) {
  return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || c == '-';
  });
}

std::filesystem::path ReportOutbox::ReportFolder(const std::string& id) const { return folder_ / id; }

std::optional<OutboxReport> ReportOutbox::Add(OutboxReport report, const std::vector<std::string>& payloads,
                                              std::string* error) {
  if (payloads.size() != report.attachments.size()) {
    if (error) *error = "one payload per attachment is needed";
    return std::nullopt;
  }
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  // Sortable by creation: the time to the microsecond, then a counter against collisions.
  const auto now = std::chrono::system_clock::now();
  // Zero padding makes text order equal number order, which Pending's sort relies on: 1234567
  // microseconds with n = 0 gives "0000000001234567-000".
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
  for (int n = 0;; ++n) {
    report.id = fmt::format("{:016d}-{:03d}", micros, n);
    // An existing folder gives false with no error, so the loop tries the next counter value. A
    // real error, or a collision at n = 999, ends it.
    if (std::filesystem::create_directory(ReportFolder(report.id), ec)) break;
    if (ec || n >= 999) {
      if (error) *error = "could not make a folder in " + folder_.string() + (ec ? ": " + ec.message() : "");
      return std::nullopt;
    }
  }
  for (std::size_t i = 0; i < payloads.size(); ++i) {
    report.attachments[i].payload = fmt::format("part{}.bin", i);
    report.attachments[i].done = false;
    // PayloadPath uses the payload name, so that name is set just before. If a write fails, the
    // whole folder is removed and the caller still gets the write's error.
    if (!WriteFileAtomically(PayloadPath(report, i), payloads[i], staging_, error)) {
      std::filesystem::remove_all(ReportFolder(report.id), ec);
      return std::nullopt;
    }
  }
  if (!Save(report, error)) {
    std::filesystem::remove_all(ReportFolder(report.id), ec);
    return std::nullopt;
  }
  return report;
}

// Rewrites the whole record from the report passed in, so the caller must hand over all fields and
// attachments, not just the changed ones.
bool ReportOutbox::Save(const OutboxReport& report, std::string* error) {
  if (!IsValidId(report.id)) {
    if (error) *error = "not a report of this outbox";
    return false;
  }
  return WriteFileAtomically(ReportFolder(report.id) / "report.json", ToJson(report).dump(2), staging_, error);
}

std::vector<OutboxReport> ReportOutbox::Pending() const {
  std::vector<OutboxReport> out;
  std::error_code ec;
  // With an error code, a folder that cannot be opened, such as one not yet created, yields an
  // empty result instead of an exception.
  for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
    const std::string id = entry.path().filename().string();
    if (!IsValidId(id) || !entry.is_directory(ec)) continue;
    const auto text = ReadWholeFile(entry.path() / "report.json");
    if (!text) continue;
    // With exceptions turned off, malformed JSON parses to a discarded value, which FromJson
    // rejects because it is not an object.
    auto report = FromJson(json::parse(*text, nullptr, false));
    // Save and Remove find the folder from the ID, so a record whose ID differs from its folder's
    // name would act on another folder.
    if (!report || report->id != id) continue;
    out.push_back(std::move(*report));
  }
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
  return out;
}

std::filesystem::path ReportOutbox::PayloadPath(const OutboxReport& report, std::size_t index) const {
  if (index >= report.attachments.size()) return {};
  return ReportFolder(report.id) / report.attachments[index].payload;
}

std::optional<std::string> ReportOutbox::Payload(const OutboxReport& report, std::size_t index) const {
  if (!IsValidId(report.id) || index >= report.attachments.size()) return std::nullopt;
  return ReadWholeFile(PayloadPath(report, index));
}

// Removing a report that is already gone counts as success, since remove_all reports no error for
// a missing path.
bool ReportOutbox::Remove(const std::string& id) {
  if (!IsValidId(id)) return false;
  std::error_code ec;
  std::filesystem::remove_all(ReportFolder(id), ec);
  return !ec;
}

}  // namespace quillow
