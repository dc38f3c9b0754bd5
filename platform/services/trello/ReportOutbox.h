#pragma once
// Reports on their way to Trello, kept on disk until their last upload has succeeded, so a report
// that fails part-way (no network, a server error, the game closed) is resumed later on the same
// card instead of being lost. Each report is a folder of its own: its payloads (one file per
// attachment, in upload order) and "report.json" with the card, what was already sent and the
// card's ID once it exists. report.json is written last and every file whole, so a report is
// either complete on disk or not there at all.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace quillow {

struct OutboxAttachment {
  enum class Kind { Image, Text, File };
  Kind kind = Kind::File;
  std::string name;      // the attachment's name on the card
  std::string mimeType;
  std::string payload;   // file name inside the report's folder
  bool done = false;
};

struct OutboxReport {
  std::string id;  // given by the outbox
  std::string title;
  std::string description;
  std::string listName;
  std::string reportFolder;  // where local copies go after each upload
  std::string cardId;        // empty until the card exists
  std::vector<OutboxAttachment> attachments;

  bool Finished() const;
};

class ReportOutbox {
 public:
  ReportOutbox(std::filesystem::path folder, std::filesystem::path stagingFolder);

  const std::filesystem::path& Folder() const { return folder_; }

  // Keeps the report with one payload per attachment (in the same order); answers the report as
  // kept, with its ID and payload names, or nothing (error says why) and keeps nothing.
  std::optional<OutboxReport> Add(OutboxReport report, const std::vector<std::string>& payloads,
                                  std::string* error = nullptr);
  // Records progress (the card's ID, attachments done).
  bool Save(const OutboxReport& report, std::string* error = nullptr);
  // Every kept report, oldest first. Folders without a readable report.json are passed over.
  std::vector<OutboxReport> Pending() const;
  std::filesystem::path PayloadPath(const OutboxReport& report, std::size_t index) const;
  std::optional<std::string> Payload(const OutboxReport& report, std::size_t index) const;
  // Forgets the report and its payloads.
  bool Remove(const std::string& id);

 private:
  std::filesystem::path ReportFolder(const std::string& id) const;
  static bool IsValidId(const std::string& id);

  std::filesystem::path folder_;
  std::filesystem::path staging_;
};

}  // namespace quillow
