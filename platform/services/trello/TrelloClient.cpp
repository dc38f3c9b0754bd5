#include "platform/services/trello/TrelloClient.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/core/FileIO.h"
#include "platform/core/World.h"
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

std::string RequestError(const HttpResponse& reply) {
  if (reply.error != HttpError::None) return reply.errorText.empty() ? HttpErrorName(reply.error) : reply.errorText;
  std::string text = "HTTP " + std::to_string(reply.status);
  std::string detail = reply.body.substr(0, reply.body.find('\n'));
  if (detail.size() > 120) detail = detail.substr(0, 120) + "...";
  if (!detail.empty()) text += " (" + detail + ")";
  return text;
}

}  // namespace

TrelloClient::TrelloClient(World& world, std::string key, std::string token, std::string baseUrl)
    : world_(world), key_(std::move(key)), token_(std::move(token)), baseUrl_(std::move(baseUrl)) {
  while (!baseUrl_.empty() && baseUrl_.back() == '/') baseUrl_.pop_back();
}

std::string TrelloClient::Scrub(std::string text) const {
  // One pass over the text, never into what was put in: a secret that is part of the mark
  // ("i" of "[hidden]") must not be found again inside it. Where both match, the longer goes.
  const std::string* longer = key_.size() >= token_.size() ? &key_ : &token_;
  const std::string* shorter = longer == &key_ ? &token_ : &key_;
  std::string out;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::string* found = nullptr;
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

void TrelloClient::Fail(const char* message, const std::string& why) const {
  throw TrelloException(Scrub(std::string(message) + ": " + why));
}

HttpRequest TrelloClient::Request(HttpMethod method, const std::string& path, long totalMs) const {
  HttpRequest request;
  request.method = method;
  request.url = baseUrl_ + path;
  request.headers.emplace_back("Authorization",
                               "OAuth oauth_consumer_key=\"" + key_ + "\", oauth_token=\"" + token_ + "\"");
  request.headers.emplace_back("Accept", "application/json");
  request.connectTimeoutMs = timeouts.connectMs;
  request.totalTimeoutMs = totalMs;
  return request;
}

Routine TrelloClient::Perform(HttpRequest request, const char* message, std::string& body) {
  if (!TrelloConfig::IsAllowedBaseUrl(baseUrl_))
    Fail(message, "the address must be https (plain http only to this machine)");
  HttpResponse reply = co_await world_.Get<HttpClient>().Fetch(std::move(request));
  if (!reply.Ok()) Fail(message, RequestError(reply));
  body = std::move(reply.body);
}

Routine TrelloClient::LoadBoards() {
  const char* message = "Connection to the Trello servers was not possible";
  std::string body;
  co_await Perform(Request(HttpMethod::Get, "/members/me/boards?fields=id,name", timeouts.requestMs), message, body);
  auto boards = TrelloReplies::Boards(body);
  if (!boards) Fail(message, "the list of boards could not be read");
  boards_ = std::move(*boards);
}

bool TrelloClient::ChooseBoard(const std::string& boardName) {
  for (const auto& b : boards_) {
    if (b.name != boardName) continue;
    if (boardId_ != b.id) lists_.clear();
    boardId_ = b.id;
    return true;
  }
  return false;
}

Routine TrelloClient::LoadLists() {
  const char* message = "Connection to the Trello servers was not possible";
  if (boardId_.empty()) Fail(message, "no board has been chosen");
  std::string body;
  co_await Perform(Request(HttpMethod::Get, "/boards/" + PathSegment(boardId_) + "/lists?fields=id,name", timeouts.requestMs),
                   message, body);
  const auto lists = TrelloReplies::Lists(body);
  if (!lists) Fail(message, "the lists of the board could not be read");
  lists_.clear();
  for (const auto& l : *lists) lists_.emplace(l.name, l.id);
}

bool TrelloClient::IsListKnown(const std::string& listName) const { return lists_.count(listName) > 0; }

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
  lists_[list.name] = *id;
}

TrelloCard TrelloClient::MakeCard(std::string title, std::string description, std::string listName, bool onTop) const {
  return {std::move(title), std::move(description), std::move(listName), onTop};
}

Routine TrelloClient::UploadCard(TrelloCard card, std::string& cardId) {
  const char* message = "Could not upload new card to Trello";
  const auto list = lists_.find(card.listName);
  if (list == lists_.end()) Fail(message, "the board has no list named \"" + card.listName + "\"");
  HttpRequest request = Request(HttpMethod::Post, "/cards", timeouts.requestMs);
  request.contentType = "application/json";
  request.body =
      json{{"name", card.name}, {"desc", card.desc}, {"idList", list->second}, {"pos", card.onTop ? "top" : "bottom"}}.dump(
          -1, ' ', false, json::error_handler_t::replace);
  std::string body;
  co_await Perform(std::move(request), message, body);
  const auto id = TrelloReplies::CreatedId(body);
  if (!id) Fail(message, "the reply holds no card ID");
  cardId = *id;
}

Routine TrelloClient::Upload(std::string cardId, std::string name, std::string bytes, std::string mimeType,
                             std::string reportFolder, std::vector<std::pair<std::string, std::string>> copies) {
  const char* message = "Could not upload the attachment to the card";
  if (cardId.empty()) Fail(message, "there is no card to attach to");
  HttpRequest request = Request(HttpMethod::Post, "/cards/" + PathSegment(cardId) + "/attachments", timeouts.uploadMs);
  request.formFields.push_back({"name", name});
  request.formFields.push_back({"mimeType", mimeType});
  request.files.push_back({"file", name, mimeType, std::move(bytes)});
  std::string body;
  co_await Perform(std::move(request), message, body);
  for (const auto& [file, content] : copies) WriteLocalCopy(reportFolder, file, content);
}

Routine TrelloClient::AttachImage(std::string cardId, std::string name, std::shared_ptr<Texture> image,
                                  std::string /*title*/, std::string description, std::string reportFolder) {
  if (!image) Fail("Could not upload the attachment to the card", "there is no picture");
  const auto jpeg = image->EncodeToJPG(JPEG_QUALITY);
  co_await AttachJpeg(std::move(cardId), std::move(name), std::string(jpeg.begin(), jpeg.end()), std::move(description),
                      std::move(reportFolder));
}

Routine TrelloClient::AttachJpeg(std::string cardId, std::string name, std::string jpeg, std::string description,
                                 std::string reportFolder) {
  std::vector<std::pair<std::string, std::string>> copies{{"scrnShot.jpg", jpeg}, {"Description.txt", description}};
  co_await Upload(std::move(cardId), std::move(name), std::move(jpeg), "image/jpg", std::move(reportFolder),
                  std::move(copies));
}

Routine TrelloClient::AttachText(std::string cardId, std::string name, std::string text, std::string reportFolder) {
  std::vector<std::pair<std::string, std::string>> copies{{"SimpleLog.txt", text}};
  co_await Upload(std::move(cardId), std::move(name), std::move(text), "text/plain", std::move(reportFolder),
                  std::move(copies));
}

Routine TrelloClient::AttachFile(std::string cardId, std::string name, std::string filePath, std::string reportFolder) {
  auto bytes = ReadWholeFile(filePath);
  if (!bytes) Fail("Could not upload the attachment to the card", "the file " + filePath + " could not be read");
  std::vector<std::pair<std::string, std::string>> copies{{name, *bytes}};
  co_await Upload(std::move(cardId), std::move(name), std::move(*bytes), "application/octet-stream",
                  std::move(reportFolder), std::move(copies));
}

void TrelloClient::WriteLocalCopy(const std::string& reportFolder, const std::string& fileName, const std::string& bytes) {
  if (reportFolder.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(reportFolder, ec);
  std::string error;
  if (ec || !WriteFileAtomically(std::filesystem::path(reportFolder) / fileName, bytes,
                                 world_.Folders().EngineFolder("staging"), &error)) {
    // The upload itself went through: a missing local copy is worth a warning, not a failed report.
    world_.Log().Warning(Scrub("Could not keep a local copy of " + fileName + " in " + reportFolder + ": " +
                               (ec ? ec.message() : error)));
  }
}

}  // namespace quillow
