/*
 * Keeps reports as folders on disk, turns them into JSON and back, and lists the ones still there.
 * Add claims a folder, writes the payload files and ends with Save, which writes the JSON; Pending
 * walks the folders and lets FromText turn down whatever is malformed. Save, PayloadPath and
 * Remove check the report's ID before joining it to the outbox folder. Nothing about a report is
 * cached between calls: the object holds two paths, and the disk holds the rest.
 */
#include "platform/services/trello/ReportOutbox.h"

#include <fmt/format.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <nlohmann/json.hpp>
#include <random>
#include <system_error>

#include "platform/core/FileIO.h"

namespace quillow {

namespace {

using nlohmann::json;

// These names are the stored form that KindOf reads back, so the two functions must change
// together.
const char* KindName(OutboxAttachment::Kind kind) {
  switch (kind) {
    case OutboxAttachment::Kind::Image:
      return "image";
    case OutboxAttachment::Kind::Text:
      return "text";
    default:
      return "file";
  }
}

std::optional<OutboxAttachment::Kind> KindOf(const std::string& name) {
  if (name == "image") return OutboxAttachment::Kind::Image;
  if (name == "text") return OutboxAttachment::Kind::Text;
  if (name == "file") return OutboxAttachment::Kind::File;
  return std::nullopt;
}

// Walks the text one sequence at a time: the lead byte gives the length and the first bits, and
// each following byte adds six more. C3 A9 gives 3, then 3 * 64 + 41 = 233, which is U+00E9. An
// empty text passes.
bool IsUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    int length = 0;
    std::uint32_t point = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      length = 2;
      point = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      length = 3;
      point = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      length = 4;
      point = c & 0x07;
    } else {
      return false;
    }
    // A sequence cut short by the end of the text stops here, before the loop below would read
    // past it.
    if (i + length > text.size()) return false;
    for (int k = 1; k < length; ++k) {
      const unsigned char next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      point = (point << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and points past U+10FFFF are not UTF-8 either.
    const std::uint32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    // The table is indexed by sequence length: C0 80 decodes to 0, below the 0x80 that a two-byte
    // form must reach, so it is refused.
    if (point < least[length] || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF) return false;
    i += length;
  }
  return true;
}

// A text as JSON keeps every byte: UTF-8 as a string, anything else as its bytes in hex.
json TextValue(const std::string& text) {
  // With its default error handler json's dump throws on a string that is not UTF-8, so ToText
  // passes its free texts through here first.
  if (IsUtf8(text)) return text;
  static const char* HEX = "0123456789abcdef";
  std::string hex;
  for (unsigned char c : text) {
    hex += HEX[c >> 4];
    hex += HEX[c & 15];
  }
  return json{{"bytes", hex}};
}

// Reverses TextValue: a string as it stands, or an object whose only member is "bytes" with an
// even number of hex digits. The digits "e9" give 14 * 16 + 9 = 233, one byte. Capital digits are
// read too, though TextValue writes small ones.
std::optional<std::string> TextOf(const json& value) {
  if (value.is_string()) return value.get<std::string>();
  if (!value.is_object() || value.size() != 1) return std::nullopt;
  const auto bytes = value.find("bytes");
  if (bytes == value.end() || !bytes->is_string()) return std::nullopt;
  const std::string& hex = bytes->get_ref<const std::string&>();
  if (hex.size() % 2 != 0) return std::nullopt;
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = digit(hex[i]), low = digit(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
  }
  return out;
}

// A missing field and a malformed one both give nothing, so FromText asks contains() first where a
// field may be absent. The value must already be known to be an object.
std::optional<std::string> TextField(const json& object, const char* name) {
  const auto it = object.find(name);
  if (it == object.end()) return std::nullopt;
  return TextOf(*it);
}

// A MIME type goes into a part's header: nothing that could end that header.
bool IsPlainMimeType(const std::string& type) {
  // The range test leaves out spaces and control characters, line breaks among them. "text/plain"
  // passes; "text/plain; charset=utf-8" fails on the semicolon and the space.
  return !type.empty() && type.size() <= 255 &&
         std::all_of(type.begin(), type.end(), [](char c) { return c > 0x20 && c < 0x7F && c != ';' && c != '"'; });
}

std::string RandomHex(int digits) {
  std::random_device device;
  std::string out;
  static const char* HEX = "0123456789abcdef";
  for (int i = 0; i < digits; ++i) out += HEX[device() & 15];
  return out;
}

}  // namespace

bool OutboxReport::Finished() const {
  // all_of is true for an empty list, so a report without attachments is finished as soon as it
  // has a card ID.
  return !cardId.empty() && std::all_of(attachments.begin(), attachments.end(), [](const auto& a) { return a.done; });
}

ReportOutbox::ReportOutbox(std::filesystem::path folder, std::filesystem::path stagingFolder)
    : folder_(std::move(folder)), staging_(std::move(stagingFolder)) {}

// Covers everything NewId produces and leaves out '/' and '.', so an accepted ID is a single
// folder name below the outbox.
bool ReportOutbox::IsValidId(const std::string& id) {
  return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || c == '-';
  });
}

std::string ReportOutbox::NewId() {
  // Sortable by creation: the time to the microsecond, then a counter against collisions.
  static std::atomic<unsigned> counter{0};
  const auto now = std::chrono::system_clock::now();
  const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
  // The zero padding makes text order follow time order, which the sort in Pending relies on. A
  // counter of 7 at 1700000000000000 microseconds gives "1700000000000000-007"; after 999 the last
  // part starts again at 000.
  return fmt::format("{:016d}-{:03d}", micros, counter.fetch_add(1) % 1000);
}

bool ReportOutbox::IsPlainName(std::string_view name) {
  return !name.empty() && name.size() <= 255 && name != "." && name != ".." &&
         name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::string ReportOutbox::ToText(const OutboxReport& r) {
  json attachments = json::array();
  for (const auto& a : r.attachments)
    attachments.push_back({{"kind", KindName(a.kind)},
                           {"name", TextValue(a.name)},
                           {"mimeType", TextValue(a.mimeType)},
                           {"payload", TextValue(a.payload)},
                           {"done", a.done}});
  // FromText looks these keys up by name, so renaming one makes reports already on disk unreadable
  // unless FromText also accepts the old key, as it does for reportFolderName.
  return json{{"id", TextValue(r.id)},
              {"marker", TextValue(r.marker)},
              {"title", TextValue(r.title)},
              {"description", TextValue(r.description)},
              {"listName", TextValue(r.listName)},
              {"reportFolderName", TextValue(r.reportFolderName)},
              {"cardId", TextValue(r.cardId)},
              {"attachments", attachments}}
      .dump(2);
}

std::optional<OutboxReport> ReportOutbox::FromText(std::string_view text) {
  // With exceptions turned off a syntax error gives a discarded value, which is not an object
  // either, so the next line catches both cases.
  const json j = json::parse(text, nullptr, false);
  if (!j.is_object()) return std::nullopt;
  OutboxReport r;
  for (auto [field, name] :
       {std::pair{&r.id, "id"}, std::pair{&r.title, "title"}, std::pair{&r.description, "description"},
        std::pair{&r.listName, "listName"}, std::pair{&r.cardId, "cardId"}}) {
    auto v = TextField(j, name);
    if (!v) return std::nullopt;
    *field = std::move(*v);
  }
  // Reports kept before the marker existed have none: they are resumed without looking.
  if (j.contains("marker")) {
    auto marker = TextField(j, "marker");
    if (!marker) return std::nullopt;
    r.marker = std::move(*marker);
  }
  if (j.contains("reportFolderName")) {
    auto name = TextField(j, "reportFolderName");
    // Empty is allowed here because it means that no local copies are wanted; attachment names
    // below get no such exception.
    if (!name || (!name->empty() && !IsPlainName(*name))) return std::nullopt;
    r.reportFolderName = std::move(*name);
  } else {
    // Kept by an earlier version as a whole path: the folder always lay directly in the data
    // folder, so only its last name is taken, never the path.
    auto path = TextField(j, "reportFolder");
    if (!path) return std::nullopt;
    // "/data/reports/run1" gives "run1". A path that ends in a slash has an empty last name and so
    // means no local copies, while ".." is turned down by the check below.
    const std::string name = std::filesystem::path(*path).filename().string();
    if (!name.empty() && !IsPlainName(name)) return std::nullopt;
    r.reportFolderName = name;
  }
  const auto list = j.find("attachments");
  if (list == j.end() || !list->is_array()) return std::nullopt;
  for (const auto& a : *list) {
    if (!a.is_object()) return std::nullopt;
    OutboxAttachment out;
    const auto kindName = TextField(a, "kind");
    const auto kind = kindName ? KindOf(*kindName) : std::nullopt;
    auto name = TextField(a, "name");
    auto mimeType = TextField(a, "mimeType");
    auto payload = TextField(a, "payload");
    const auto done = a.find("done");
    // One unusable attachment rejects the whole report. None is dropped from the list, so the
    // indexes that PayloadPath takes stay those the report was saved with.
    if (!kind || !name || !mimeType || !payload || done == a.end() || !done->is_boolean()) return std::nullopt;
    // Each name becomes a file name: inside the report's outbox folder or its local folder.
    if (!IsPlainName(*name) || !IsPlainName(*payload) || !IsPlainMimeType(*mimeType)) return std::nullopt;
    out.kind = *kind;
    out.name = std::move(*name);
    out.mimeType = std::move(*mimeType);
    out.payload = std::move(*payload);
    out.done = done->get<bool>();
    r.attachments.push_back(std::move(out));
  }
  return r;
}

std::filesystem::path ReportOutbox::ReportFolder(const std::string& id) const { return folder_ / id; }

std::optional<OutboxReport> ReportOutbox::Add(OutboxReport report, const std::vector<std::string>& payloads,
                                              std::string* error) {
  if (payloads.size() != report.attachments.size()) {
    if (error) *error = "one payload per attachment is needed";
    return std::nullopt;
  }
  if (!report.reportFolderName.empty() && !IsPlainName(report.reportFolderName)) {
    if (error) *error = "the report folder's name is not a plain name";
    return std::nullopt;
  }
  if (!CreatePrivateFolders(folder_, error)) return std::nullopt;
  // An ID given by the caller (NewId, so that it can claim the report before it exists) is kept;
  // otherwise one is made, trying the next on a collision.
  const bool given = !report.id.empty();
  if (given && !IsValidId(report.id)) {
    if (error) *error = "not an ID of this outbox";
    return std::nullopt;
  }
  for (int n = 0;; ++n) {
    if (!given) report.id = NewId();
    // mkdir tests and claims the ID in one step: of two callers with the same ID, one gets the
    // folder and the other EEXIST. Mode 0700 keeps other users out.
    if (::mkdir(ReportFolder(report.id).c_str(), 0700) == 0) break;
    // Only an ID made here is tried again, for at most 1000 attempts (n from 0 to 999). A given ID
    // that is taken fails at once, since the caller already refers to it, and so does any other
    // error.
    if (errno != EEXIST || given || n >= 999) {
      if (error) *error = "could not make a folder in " + folder_.string() + ": " + std::strerror(errno);
      return std::nullopt;
    }
  }
  // The ID is only a time and a counter, which another machine could also arrive at; the eight
  // random digits keep the markers apart.
  report.marker = "quillow-report-" + report.id + "-" + RandomHex(8);
  std::error_code ec;
  for (std::size_t i = 0; i < payloads.size(); ++i) {
    // Files are named by position, not by the attachment's name, so two attachments with the same
    // name do not overwrite each other.
    report.attachments[i].payload = fmt::format("part{}.bin", i);
    report.attachments[i].done = false;
    if (!WriteFileAtomically(PayloadPath(report, i), payloads[i], staging_, error)) {
      // The result of the removal goes to ec, so error still tells why the write failed.
      std::filesystem::remove_all(ReportFolder(report.id), ec);
      return std::nullopt;
    }
  }
  // Until this succeeds Pending passes over the folder for want of a report.json, so a crash
  // earlier leaves files behind but no half-kept report to resume.
  if (!Save(report, error)) {
    std::filesystem::remove_all(ReportFolder(report.id), ec);
    return std::nullopt;
  }
  return report;
}

bool ReportOutbox::Save(const OutboxReport& report, std::string* error) {
  if (!IsValidId(report.id)) {
    if (error) *error = "not a report of this outbox";
    return false;
  }
  return WriteFileAtomically(ReportFolder(report.id) / "report.json", ToText(report), staging_, error);
}

std::vector<OutboxReport> ReportOutbox::Pending() const {
  std::vector<OutboxReport> out;
  std::error_code ec;
  // With ec given, a folder that does not exist yet opens as an empty range instead of throwing,
  // and the answer is an empty list.
  for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
    const std::string id = entry.path().filename().string();
    if (!IsValidId(id) || !entry.is_directory(ec)) continue;
    const auto text = ReadWholeFile(entry.path() / "report.json");
    if (!text) continue;
    auto report = FromText(*text);
    // Later calls find the files through report.id, so it has to match the folder it was read
    // from; a folder copied under another name is passed over.
    if (!report || report->id != id) continue;
    out.push_back(std::move(*report));
  }
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
  return out;
}

std::filesystem::path ReportOutbox::PayloadPath(const OutboxReport& report, std::size_t index) const {
  // The caller may have changed the report since it was read, so its ID and payload name are
  // checked again. An empty path is the refusal, which Payload turns into nothing.
  if (index >= report.attachments.size() || !IsValidId(report.id) || !IsPlainName(report.attachments[index].payload))
    return {};
  return ReportFolder(report.id) / report.attachments[index].payload;
}

std::optional<std::string> ReportOutbox::Payload(const OutboxReport& report, std::size_t index) const {
  const auto path = PayloadPath(report, index);
  if (path.empty()) return std::nullopt;
  return ReadWholeFile(path);
}

bool ReportOutbox::Remove(const std::string& id) {
  // An empty ID would make the path the outbox folder itself, and remove_all would then delete
  // every report.
  if (!IsValidId(id)) return false;
  std::error_code ec;
  // A folder that is already gone is not an error to remove_all, so removing the same report twice
  // answers true both times.
  std::filesystem::remove_all(ReportFolder(id), ec);
  return !ec;
}

}  // namespace quillow
