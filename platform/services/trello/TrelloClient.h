#pragma once
// The Trello REST client the bug reporter sends its cards with: the boards of the key's member,
// the lists of the chosen board, new lists, a new card at the top of a list, and attachments
// (an image, a text, a file) uploaded as multipart bodies. After every successful upload it keeps
// a local copy in the report's folder.
//
// The key and token travel only in the "Authorization: OAuth ..." header, never in an address,
// and are scrubbed from every error text; user texts travel only in request bodies. Every
// request has a connect and a total time limit. The timed operations are routines awaited by a
// routine of the caller; a failed request throws a TrelloException whose text is the operation's
// message + ": " + the request's error, and the awaiting routine goes no further.
#include <chrono>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Routine.h"
#include "platform/services/http/HttpRequest.h"
#include "platform/services/http/HttpResponse.h"
#include "platform/services/trello/TrelloConfig.h"

namespace quillow {

class Texture;
class World;

class TrelloException : public std::runtime_error {
 public:
  explicit TrelloException(const std::string& what, double retryAfter = 0)
      : std::runtime_error(what), retryAfterSeconds(retryAfter) {}
  // The wait a 429 or 503 reply asked for with Retry-After (seconds; 0: none asked for).
  double retryAfterSeconds = 0;
};

struct TrelloBoard {
  std::string id, name;
};

struct TrelloList {
  std::string id, name;
};

struct TrelloCard {
  std::string name;
  std::string desc;
  std::string listName;
  bool onTop = true;
};

struct TrelloTimeouts {
  long connectMs = 10000;
  // Boards, lists and the card.
  long requestMs = 30000;
  // Each attachment.
  long uploadMs = 120000;
};

class TrelloClient {
 public:
  static constexpr int JPEG_QUALITY = 75;

  TrelloClient(World& world, std::string key, std::string token, std::string baseUrl = TrelloConfig::DEFAULT_BASE_URL);

  TrelloTimeouts timeouts;

  const std::string& BaseUrl() const { return baseUrl_; }

  Routine LoadBoards();
  const std::vector<TrelloBoard>& Boards() const { return boards_; }
  // Later list and card operations use the board of that name; false when there is none.
  bool ChooseBoard(const std::string& boardName);
  const std::string& BoardId() const { return boardId_; }
  Routine LoadLists();
  bool IsListKnown(const std::string& listName) const;
  TrelloList MakeList(const std::string& listName) const;
  Routine UploadList(TrelloList list);
  TrelloCard MakeCard(std::string title, std::string description, std::string listName, bool onTop) const;
  // Creates the card; cardId receives the new card's ID.
  Routine UploadCard(TrelloCard card, std::string& cardId);
  // Looks for a card of the list whose description holds the marker; cardId receives its ID, or
  // stays as it was when there is none. Asked before a card is posted again that an earlier
  // attempt may already have made.
  Routine FindCardWithMarker(std::string listName, std::string marker, std::string& cardId);
  // The names of the card's attachments, in the order Trello gives them.
  Routine LoadAttachmentNames(std::string cardId, std::vector<std::string>& names);

  // Attachments. The image is sent as a JPEG of quality 75 with the MIME type "image/jpg"; its
  // local copies are "scrnShot.jpg" and "Description.txt" (the description). The title passed
  // with an image is not used.
  Routine AttachImage(std::string cardId, std::string name, std::shared_ptr<Texture> image, std::string title,
                      std::string description, std::string reportFolder);
  // The same for a JPEG encoded earlier (a report resumed from the outbox).
  Routine AttachJpeg(std::string cardId, std::string name, std::string jpeg, std::string description,
                     std::string reportFolder);
  // UTF-8 text as "text/plain"; local copy "SimpleLog.txt".
  Routine AttachText(std::string cardId, std::string name, std::string text, std::string reportFolder);
  // The file's bytes; local copy under the attachment's name.
  Routine AttachFile(std::string cardId, std::string name, std::string filePath, std::string reportFolder);
  // The same with the file's bytes read earlier (off the main thread).
  Routine AttachFileBytes(std::string cardId, std::string name, std::string bytes, std::string reportFolder);

  // The longest Retry-After taken from a reply, in seconds.
  static constexpr double MAX_RETRY_AFTER_SECONDS = 3600;
  // A Retry-After value (delta seconds or an HTTP date) as seconds from now; 0 when it does not
  // read or lies in the past.
  static double ParseRetryAfter(const std::string& value, std::chrono::system_clock::time_point now);

  // The text with the key and the token taken out.
  std::string Scrub(std::string text) const;

 private:
  HttpRequest Request(HttpMethod method, const std::string& path, long totalMs) const;
  Routine Perform(HttpRequest request, const char* message, std::string& body);
  Routine Upload(std::string cardId, std::string name, std::string bytes, std::string mimeType,
                 std::string reportFolder, std::vector<std::pair<std::string, std::string>> copies);
  Routine WriteLocalCopies(std::string reportFolder, std::vector<std::pair<std::string, std::string>> copies);
  [[noreturn]] void Fail(const char* message, const std::string& why, double retryAfter = 0) const;

  World& world_;
  std::string key_;
  std::string token_;
  std::string baseUrl_;
  std::vector<TrelloBoard> boards_;
  std::string boardId_;
  std::map<std::string, std::string> lists_;  // name -> id
};

}  // namespace quillow
