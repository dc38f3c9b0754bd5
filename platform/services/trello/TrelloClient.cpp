/*
 * Carries out board, list, card and attachment operations against Trello's web API as coroutines.
 * A network operation builds its request with Request, sends it through Perform and has
 * TrelloReplies read the body; failures leave as exceptions thrown by Fail, with the key and token
 * masked. Calls build on each other through boards_, boardId_ and lists_: LoadBoards fills what
 * ChooseBoard searches, ChooseBoard sets the board that LoadLists and UploadList need, and cards
 * are placed by looking up a list's name. The Attach methods all end in Upload, which sends first
 * and writes local copies afterwards.
 */
#include "platform/services/trello/TrelloClient.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "platform/core/FileIO.h"
#include "platform/core/World.h"
#include "platform/device/DataFolders.h"
#include "platform/render/Texture.h"
#include "platform/services/http/HttpClient.h"
#include "platform/services/trello/TrelloReplies.h"

namespace quillow {

namespace {

using nlohmann::json;

// A path segment from a server's ID: anything but letters and digits is escaped, so an ID can
// never change which resource a request reaches.
std::string PathSegment(const std::string& id) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // The loop variable is unsigned so that bytes above 0x7F give a table index from 0 to 15 and not
  // a negative one. "a/b" becomes "a%2Fb".
  for (unsigned char c : id) {
    if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// A transport error has no useful status, so its own text or name is used. Otherwise the status is
// followed by the first line of the body: 401 with "invalid key" gives "HTTP 401 (invalid key)".
std::string RequestError(const HttpResponse& reply) {
  if (reply.error != HttpError::None) return reply.errorText.empty() ? HttpErrorName(reply.error) : reply.errorText;
  std::string text = "HTTP " + std::to_string(reply.status);
  // Without a line break find gives npos, and substr then takes the whole body.
  std::string detail = reply.body.substr(0, reply.body.find('\n'));
  if (detail.size() > 120) detail = detail.substr(0, 120) + "...";
  if (!detail.empty()) text += " (" + detail + ")";
  return text;
}

}  // namespace

// The paths handed to Request begin with a slash, so trailing ones are taken off the address to
// avoid a double slash where the two meet.
TrelloClient::TrelloClient(World& world, std::string key, std::string token, std::string baseUrl)
    : world_(world), key_(std::move(key)), token_(std::move(token)), baseUrl_(std::move(baseUrl)) {
  while (!baseUrl_.empty() && baseUrl_.back() == '/') baseUrl_.pop_back();
}

std::string TrelloClient::Scrub(std::string text) const {
  // One pass over the text, never into what was put in: a secret that is part of the mark
  // ("i" of "[hidden]") must not be found again inside it. Where both match, the longer goes.
  const std::string* longer = key_.size() >= token_.size() ? &key_ : &token_;
  // The order matters when one secret begins with the other: with "abc" and "abcd", trying "abc"
  // first would turn "abcd" into "[hidden]d" and show the last letter.
  const std::string* shorter = longer == &key_ ? &token_ : &key_;
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::string* found = nullptr;
    // An empty secret must be skipped: it would match at every position and move on by 0
    // characters, so the loop would never end.
    for (const std::string* secret : {longer, shorter})
      if (!secret->empty() && text.compare(at, secret->size(), *secret) == 0) {
        found = secret;
        break;
      }
    if (found) {
      out += "[hidden]";
      at += found->size();
    } else {
      out += text[at++];
    }
  }
  return out;
}

// Does not return, so code after a failed check may rely on what was checked, such as an optional
// holding a value. The whole text is scrubbed, because why can quote a server's reply.
void TrelloClient::Fail(const char* message, const std::string& why, double retryAfter) const {
  throw TrelloException(Scrub(std::string(message) + ": " + why), retryAfter);
}

// Gives the seconds to wait, from 0 to MAX_RETRY_AFTER_SECONDS; 0 also stands for an empty or
// unreadable value. The current time is a parameter, so the result depends on the arguments alone.
double TrelloClient::ParseRetryAfter(const std::string& value, std::chrono::system_clock::time_point now) {
  std::string text = value;
  while (!text.empty() && text.back() == ' ') text.pop_back();
  while (!text.empty() && text.front() == ' ') text.erase(text.begin());
  if (text.empty()) return 0;
  if (std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    // std::stod throws when a number is too large for a double, so a run of more than nine digits
    // goes straight to the limit.
    if (text.size() > 9) return MAX_RETRY_AFTER_SECONDS;
    return std::min<double>(std::stod(text), MAX_RETRY_AFTER_SECONDS);
  }
  // An HTTP date: "Sun, 06 Nov 1994 08:49:37 GMT".
  std::tm when{};
  const char* end = ::strptime(text.c_str(), "%a, %d %b %Y %H:%M:%S GMT", &when);
  // The NUL check refuses a date with anything after "GMT".
  if (!end || *end != '\0') return 0;
  // timegm reads the fields as UTC, as the header means them; mktime would shift them by the local
  // time zone.
  const auto at = std::chrono::system_clock::from_time_t(::timegm(&when));
  const double seconds = std::chrono::duration<double>(at - now).count();
  // A date 30 seconds ahead of now gives 30 before the limit is applied, and one already past
  // gives a negative number that becomes 0.
  return std::clamp(seconds, 0.0, MAX_RETRY_AFTER_SECONDS);
}

HttpRequest TrelloClient::Request(HttpMethod method, const std::string& path, long totalMs) const {
  HttpRequest request;
  request.method = method;
  request.url = baseUrl_ + path;
  // The key and token travel in this header, so they do not appear in the URL.
  request.headers.emplace_back("Authorization",
                               "OAuth oauth_consumer_key=\"" + key_ + "\", oauth_token=\"" + token_ + "\"");
  request.headers.emplace_back("Accept", "application/json");
  request.connectTimeoutMs = timeouts.connectMs;
  // The total is a parameter because Upload passes timeouts.uploadMs where the other requests pass
  // timeouts.requestMs.
  request.totalTimeoutMs = totalMs;
  return request;
}

// body refers to a string in the awaiting routine, which must stay alive until this one ends. It
// is assigned only after a good reply; on failure the exception leaves it as it was.
Routine TrelloClient::Perform(HttpRequest request, const char* message, std::string& body) {
  // Tested before each Fetch, so the header with the key and token is not sent to an address that
  // IsAllowedBaseUrl refuses.
  if (!TrelloConfig::IsAllowedBaseUrl(baseUrl_))
    Fail(message, "the address must be https (plain http only to this machine)");
  HttpResponse reply = co_await world_.Get<HttpClient>().Fetch(std::move(request));
  if (!reply.Ok()) {
    // Too many requests, or the service is down for a while: it may say how long to wait.
    const bool waitAsked = reply.error == HttpError::None && (reply.status == 429 || reply.status == 503);
    Fail(message, RequestError(reply),
         waitAsked ? ParseRetryAfter(reply.Header("Retry-After"), std::chrono::system_clock::now()) : 0);
  }
  body = std::move(reply.body);
}

Routine TrelloClient::LoadBoards() {
  const char* message = "Connection to the Trello servers was not possible";
  std::string body;
  co_await Perform(Request(HttpMethod::Get, "/members/me/boards?fields=id,name", timeouts.requestMs), message, body);
  auto boards = TrelloReplies::Boards(body);
  if (!boards) Fail(message, "the list of boards could not be read");
  // Replaced only once the reply has been read, so a failed reload keeps the boards from before.
  boards_ = std::move(*boards);
}

// Works on the boards loaded last, without a request. The first board with the name wins, and an
// unknown name leaves the earlier choice in place.
bool TrelloClient::ChooseBoard(const std::string& boardName) {
  for (const auto& b : boards_) {
    if (b.name != boardName) continue;
    // The known lists belong to the old board, so a real change drops them and LoadLists has to
    // run again; choosing the same board keeps them.
    if (boardId_ != b.id) lists_.clear();
    boardId_ = b.id;
    return true;
  }
  return false;
}

Routine TrelloClient::LoadLists() {
  const char* message = "Connection to the Trello servers was not possible";
  // An empty ID would otherwise produce the path "/boards//lists".
  if (boardId_.empty()) Fail(message, "no board has been chosen");
  std::string body;
  co_await Perform(
      Request(HttpMethod::Get, "/boards/" + PathSegment(boardId_) + "/lists?fields=id,name", timeouts.requestMs),
      message, body);
  const auto lists = TrelloReplies::Lists(body);
  if (!lists) Fail(message, "the lists of the board could not be read");
  lists_.clear();
  // emplace does not overwrite, so of several lists with the same name the first in the reply is
  // the one cards go to.
  for (const auto& l : *lists) lists_.emplace(l.name, l.id);
}

// Answers from lists_ as it stands, so it knows nothing before LoadLists or UploadList has filled
// it.
bool TrelloClient::IsListKnown(const std::string& listName) const { return lists_.count(listName) > 0; }

// Only builds the value, with an empty ID; nothing reaches the server until UploadList, which
// files the new ID under the list's name.
TrelloList TrelloClient::MakeList(const std::string& listName) const { return {"", listName}; }

Routine TrelloClient::UploadList(TrelloList list) {
  const char* message = "Could not upload the new list to Trello";
  if (boardId_.empty()) Fail(message, "no board has been chosen");
  HttpRequest request = Request(HttpMethod::Post, "/lists", timeouts.requestMs);
  request.contentType = "application/json";
  request.body = json{{"name", list.name}, {"idBoard", boardId_}, {"pos", "bottom"}}.dump();
  std::string body;
  co_await Perform(std::move(request), message, body);
  const auto id = TrelloReplies::CreatedId(body);
  if (!id) Fail(message, "the reply holds no list ID");
  // Makes the new list usable by UploadCard at once, without another LoadLists. Unlike the emplace
  // there, this replaces an ID already held under the same name.
  lists_[list.name] = *id;
}

TrelloCard TrelloClient::MakeCard(std::string title, std::string description, std::string listName, bool onTop) const {
  return {std::move(title), std::move(description), std::move(listName), onTop};
}

Routine TrelloClient::UploadCard(TrelloCard card, std::string& cardId) {
  const char* message = "Could not upload new card to Trello";
  // The iterator is last used before the co_await, so a change to lists_ while the request is
  // under way does not matter here.
  const auto list = lists_.find(card.listName);
  if (list == lists_.end()) Fail(message, "the board has no list named \"" + card.listName + "\"");
  HttpRequest request = Request(HttpMethod::Post, "/cards", timeouts.requestMs);
  request.contentType = "application/json";
  // The replace handler turns bytes that are not UTF-8 into U+FFFD instead of letting dump throw,
  // so a title with a stray byte can still be sent.
  request.body =
      json{{"name", card.name}, {"desc", card.desc}, {"idList", list->second}, {"pos", card.onTop ? "top" : "bottom"}}
          .dump(-1, ' ', false, json::error_handler_t::replace);
  std::string body;
  co_await Perform(std::move(request), message, body);
  const auto id = TrelloReplies::CreatedId(body);
  if (!id) Fail(message, "the reply holds no card ID");
  // Set only after a readable reply. When the reply is lost the card may exist although this
  // routine threw, which is the case FindCardWithMarker looks for.
  cardId = *id;
}

// cardId is written only on a match, so the caller has to pass it in empty to tell "not found"
// from "found".
Routine TrelloClient::FindCardWithMarker(std::string listName, std::string marker, std::string& cardId) {
  const char* message = "Connection to the Trello servers was not possible";
  const auto list = lists_.find(listName);
  if (list == lists_.end()) Fail(message, "the board has no list named \"" + listName + "\"");
  // An empty marker is contained in every description, so without this the first card of the list
  // would be taken for the report's own.
  if (marker.empty()) co_return;
  HttpRequest request =
      Request(HttpMethod::Get, "/lists/" + PathSegment(list->second) + "/cards?fields=id,desc", timeouts.requestMs);
  // The reply holds the description of each card in the list, so this request sets its own size
  // limit, 16,777,216 bytes.
  request.maxResponseBytes = 16 * 1024 * 1024;
  std::string body;
  co_await Perform(std::move(request), message, body);
  const auto cards = TrelloReplies::Cards(body);
  if (!cards) Fail(message, "the cards of the list could not be read");
  for (const auto& card : *cards) {
    if (card.desc.find(marker) == std::string::npos) continue;
    cardId = card.id;
    co_return;
  }
}

Routine TrelloClient::LoadAttachmentNames(std::string cardId, std::vector<std::string>& names) {
  const char* message = "Connection to the Trello servers was not possible";
  if (cardId.empty()) Fail(message, "there is no card to look at");
  std::string body;
  co_await Perform(
      Request(HttpMethod::Get, "/cards/" + PathSegment(cardId) + "/attachments?fields=id,name", timeouts.requestMs),
      message, body);
  auto read = TrelloReplies::AttachmentNames(body);
  if (!read) Fail(message, "the attachments of the card could not be read");
  // Replaces whatever the caller had in names, and only once the reply has been read.
  names = std::move(*read);
}

Routine TrelloClient::Upload(std::string cardId, std::string name, std::string bytes, std::string mimeType,
                             std::string reportFolder, std::vector<std::pair<std::string, std::string>> copies) {
  const char* message = "Could not upload the attachment to the card";
  if (cardId.empty()) Fail(message, "there is no card to attach to");
  HttpRequest request = Request(HttpMethod::Post, "/cards/" + PathSegment(cardId) + "/attachments", timeouts.uploadMs);
  request.formFields.push_back({"name", name});
  request.formFields.push_back({"mimeType", mimeType});
  // The name is needed by the form field and by the file part, so it is copied; the bytes are used
  // once and moved.
  request.files.push_back({"file", name, mimeType, std::move(bytes)});
  std::string body;
  // A failed upload throws past the next line, so local copies are written only for attachments
  // the server accepted.
  co_await Perform(std::move(request), message, body);
  co_await WriteLocalCopies(std::move(reportFolder), std::move(copies));
}

Routine TrelloClient::AttachImage(std::string cardId, std::string name, std::shared_ptr<Texture> image,
                                  std::string /*title*/, std::string description, std::string reportFolder) {
  if (!image) Fail("Could not upload the attachment to the card", "there is no picture");
  // The encoding runs within this routine and not in a BackgroundJob, so its cost falls on the
  // thread that resumes it.
  const auto jpeg = image->EncodeToJPG(JPEG_QUALITY);
  co_await AttachJpeg(std::move(cardId), std::move(name), std::string(jpeg.begin(), jpeg.end()), std::move(description),
                      std::move(reportFolder));
}

Routine TrelloClient::AttachJpeg(std::string cardId, std::string name, std::string jpeg, std::string description,
                                 std::string reportFolder) {
  // The copies are filled before jpeg is moved into Upload; the other way round they would be
  // empty. The description goes only into Description.txt and is not sent with the attachment.
  std::vector<std::pair<std::string, std::string>> copies{{"scrnShot.jpg", jpeg}, {"Description.txt", description}};
  co_await Upload(std::move(cardId), std::move(name), std::move(jpeg), "image/jpg", std::move(reportFolder),
                  std::move(copies));
}

Routine TrelloClient::AttachText(std::string cardId, std::string name, std::string text, std::string reportFolder) {
  // The local copy has a fixed name, whatever the attachment is called on the card.
  std::vector<std::pair<std::string, std::string>> copies{{"SimpleLog.txt", text}};
  co_await Upload(std::move(cardId), std::move(name), std::move(text), "text/plain", std::move(reportFolder),
                  std::move(copies));
}

Routine TrelloClient::AttachFile(std::string cardId, std::string name, std::string filePath, std::string reportFolder) {
  // The path is captured by value, so the job does not depend on this routine's variables while it
  // reads.
  BackgroundJob<std::optional<std::string>> reading([filePath] { return ReadWholeFile(filePath); });
  auto bytes = co_await reading;
  if (!bytes) Fail("Could not upload the attachment to the card", "the file " + filePath + " could not be read");
  co_await AttachFileBytes(std::move(cardId), std::move(name), std::move(*bytes), std::move(reportFolder));
}

Routine TrelloClient::AttachFileBytes(std::string cardId, std::string name, std::string bytes,
                                      std::string reportFolder) {
  // Here the copy takes the attachment's own name, which WriteLocalCopies may turn down as not
  // plain; the upload has gone through by then and still counts.
  std::vector<std::pair<std::string, std::string>> copies{{name, bytes}};
  co_await Upload(std::move(cardId), std::move(name), std::move(bytes), "application/octet-stream",
                  std::move(reportFolder), std::move(copies));
}

Routine TrelloClient::WriteLocalCopies(std::string reportFolder,
                                       std::vector<std::pair<std::string, std::string>> copies) {
  // An empty folder name is how a caller asks for no local copies.
  if (reportFolder.empty()) co_return;
  // world_ is used here and again after the await, but not inside the job, which runs on another
  // thread.
  const std::filesystem::path staging = world_.Folders().EngineFolder("staging");
  // File work off the main thread; what went wrong comes back to be logged here.
  BackgroundJob<std::vector<std::string>> writing([&] {
    // The job refers to reportFolder, copies and staging in this routine's frame, so that frame
    // has to last until the work has ended.
    std::vector<std::string> out;
    std::string error;
    if (!CreatePrivateFolders(reportFolder, &error)) {
      // Without the folder no copy can be written, so the job ends here with one message; a
      // problem with a single copy further down lets the rest go on.
      out.push_back("Could not keep the local copies in " + reportFolder + ": " + error);
      return out;
    }
    for (const auto& [fileName, bytes] : copies) {
      // Only a plain name: a copy stays in the report's folder.
      if (fileName.empty() || fileName == "." || fileName == ".." || fileName.find('/') != std::string::npos) {
        out.push_back("Could not keep a local copy of " + fileName + ": not a plain file name");
        continue;
      }
      if (!WriteFileAtomically(std::filesystem::path(reportFolder) / fileName, bytes, staging, &error))
        out.push_back("Could not keep a local copy of " + fileName + " in " + reportFolder + ": " + error);
    }
    return out;
  });
  const std::vector<std::string> problems = co_await writing;
  // The upload itself went through: a missing local copy is worth a warning, not a failed report.
  for (const auto& problem : problems) world_.Log().Warning(Scrub(problem));
}

}  // namespace quillow
