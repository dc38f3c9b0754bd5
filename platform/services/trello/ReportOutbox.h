#pragma once
// Reports on their way to Trello, kept on disk until their last upload has succeeded, so a report
// that fails part-way (no network, a server error, the game closed) is resumed later on the same
// card instead of being lost. Each report is a folder of its own: its payloads (one file per
// attachment, in upload order) and "report.json" with the card, what was already sent and the
// card's ID once it exists. report.json is written last and every file whole, so a report is
// either complete on disk or not there at all.
//
// report.json is outside input when it is read back (a hand edit, a damaged disk): every field is
// checked for its type, and every name in it that becomes a path (the report folder's name, each
// attachment's name and payload) must be a plain name, so a resume never reaches outside the data
// folder. Texts and names are bytes: one that is not UTF-8 is kept as {"bytes": "<hex>"}, so any
// title or folder name comes back as it went in. The calls do file work and may run on a worker
// thread; they touch nothing but the outbox's own folder.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillow {

struct OutboxAttachment {
  enum class Kind { Image, Text, File };
  Kind kind = Kind::File;
  std::string name;  // the attachment's name on the card (and of its local copy)
  std::string mimeType;
  std::string payload;  // file name inside the report's folder
  bool done = false;
};

struct OutboxReport {
  std::string id;  // given by the outbox
  // Put in the card's description so that a resume can find a card made by an attempt whose
  // answer never came back; given by the outbox.
  std::string marker;
  std::string title;
  std::string description;
  std::string listName;
  // The name of the folder in the data folder where local copies go after each upload (empty:
  // no copies).
  std::string reportFolderName;
  std::string cardId;  // empty until the card exists
  std::vector<OutboxAttachment> attachments;

  bool Finished() const;
};

class ReportOutbox {
 public:
  ReportOutbox(std::filesystem::path folder, std::filesystem::path stagingFolder);

  const std::filesystem::path& Folder() const { return folder_; }

  // Keeps the report with one payload per attachment (in the same order); answers the report as
  // kept, with its ID, marker and payload names, or nothing (error says why) and keeps nothing.
  // The report's ID is kept when it has one (from NewId), otherwise one is made.
  std::optional<OutboxReport> Add(OutboxReport report, const std::vector<std::string>& payloads,
                                  std::string* error = nullptr);
  // Records progress (the card's ID, attachments done).
  bool Save(const OutboxReport& report, std::string* error = nullptr);
  // Every kept report, oldest first. Folders without a readable report.json are passed over,
  // and so is a report.json whose names would lead out of its folder.
  std::vector<OutboxReport> Pending() const;
  std::filesystem::path PayloadPath(const OutboxReport& report, std::size_t index) const;
  std::optional<std::string> Payload(const OutboxReport& report, std::size_t index) const;
  // Forgets the report and its payloads.
  bool Remove(const std::string& id);

  // report.json's text for a report, and a report from such a text (nothing when a field is
  // missing, of the wrong type, or a name that is not a plain file name).
  static std::string ToText(const OutboxReport& report);
  static std::optional<OutboxReport> FromText(std::string_view text);
  // A name that stays inside the folder it is joined to: not empty, not "." or "..", no '/',
  // no NUL, at most 255 bytes.
  static bool IsPlainName(std::string_view name);
  // A fresh report ID, sortable by creation.
  static std::string NewId();

 private:
  std::filesystem::path ReportFolder(const std::string& id) const;
  static bool IsValidId(const std::string& id);

  std::filesystem::path folder_;
  std::filesystem::path staging_;
};

}  // namespace quillow
