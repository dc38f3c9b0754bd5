#include "platform/services/trello/FakeTrelloServer.h"

#include <fmt/format.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <nlohmann/json.hpp>
#include <optional>

namespace quillow {

namespace {

using nlohmann::json;

void Reply(httplib::Response& res, int status, const json& body) {
  res.status = status;
  res.set_content(body.dump(), "application/json; charset=utf-8");
}

void ReplyText(httplib::Response& res, int status, const std::string& text) {
  res.status = status;
  res.set_content(text, "text/plain; charset=utf-8");
}

// The body's fields: JSON, or the query string (Trello takes either).
json BodyFields(const httplib::Request& req) {
  // A prefix test, so "application/json; charset=utf-8" counts as JSON too.
  if (req.get_header_value("Content-Type").rfind("application/json", 0) == 0) {
    json parsed = json::parse(req.body, nullptr, false);
    if (parsed.is_object()) return parsed;
    // Broken JSON, or JSON that is not an object, acts like a request without fields, and the
    // handlers then refuse it for its missing values.
    return json::object();
  }
  json fields = json::object();
  // Values are stored as text, and a repeated parameter keeps its last value.
  for (const auto& [k, v] : req.params) fields[k] = v;
  return fields;
}

// A number or boolean reads as empty, the same as a missing field. A JSON pos of 65535 sent as a
// number thus becomes "", while "top" is kept.
std::string Text(const json& fields, const char* name) {
  auto it = fields.find(name);
  return it != fields.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

FakeTrelloServer::FakeTrelloServer(std::string key, std::string token)
    : key_(std::move(key)), token_(std::move(token)) {}

// Destroying a thread that is still joinable ends the program, so it must be stopped and joined
// first.
FakeTrelloServer::~FakeTrelloServer() { Stop(); }

bool FakeTrelloServer::Start() {
  if (server_) return true;
  {
    std::lock_guard lock(mutex_);
    stopRequested_ = false;
  }
  server_ = std::make_unique<httplib::Server>();
  server_->set_payload_max_length(64u * 1024u * 1024u);
  auto route = [this](Endpoint e, Handler h) {
    return [this, e, h](const httplib::Request& req, httplib::Response& res) { Route(e, req, res, h); };
  };
  server_->Get("/1/members/me/boards", route(Endpoint::Boards, &FakeTrelloServer::HandleBoards));
  server_->Get(R"(/1/boards/([^/]+)/lists)", route(Endpoint::Lists, &FakeTrelloServer::HandleLists));
  server_->Post("/1/lists", route(Endpoint::CreateList, &FakeTrelloServer::HandleCreateList));
  server_->Post("/1/cards", route(Endpoint::CreateCard, &FakeTrelloServer::HandleCreateCard));
  server_->Post(R"(/1/cards/([^/]+)/attachments)", route(Endpoint::Attachment, &FakeTrelloServer::HandleAttachment));
  server_->Get(R"(/1/lists/([^/]+)/cards)", route(Endpoint::ListCards, &FakeTrelloServer::HandleListCards));
  server_->Get(R"(/1/cards/([^/]+)/attachments)",
               route(Endpoint::CardAttachments, &FakeTrelloServer::HandleCardAttachments));
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) {
    server_.reset();
    port_ = 0;
    return false;
  }
  thread_ = std::thread([server = server_.get()] { server->listen_after_bind(); });
  // A stop asked for before the thread listens would be missed: wait until it does.
  for (int i = 0; i < 2000 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

void FakeTrelloServer::Stop() {
  if (!server_) return;
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex, so a slow reply cannot test the flag, miss the change and then sleep
    // through the notification.
    stopRequested_ = true;
  }
  // Wakes slow replies before the server stops; otherwise the join below could last as long as
  // their delay.
  stopping_.notify_all();
  server_->stop();
  if (thread_.joinable()) thread_.join();
  server_.reset();
}

bool FakeTrelloServer::Running() const { return server_ != nullptr; }

// Stop leaves the port alone, so after it this still names the last address used.
std::string FakeTrelloServer::BaseUrl() const { return fmt::format("http://127.0.0.1:{}/1", port_); }

// Pads to 24 lowercase hex digits: 26 becomes 22 zeros followed by "1a". The counter has no lock
// of its own, so callers must hold mutex_.
std::string FakeTrelloServer::NewId() { return fmt::format("{:024x}", ++nextId_); }

std::string FakeTrelloServer::AddBoard(const std::string& name) {
  std::lock_guard lock(mutex_);
  boards_.push_back({NewId(), name});
  return boards_.back().id;
}

std::string FakeTrelloServer::AddList(const std::string& boardId, const std::string& name) {
  std::lock_guard lock(mutex_);
  // The board ID is stored as given, without a search for the board.
  lists_.push_back({NewId(), name, boardId});
  return lists_.back().id;
}

void FakeTrelloServer::FailNext(Endpoint endpoint, Failure failure, int skip) {
  std::lock_guard lock(mutex_);
  // Failures queue up per endpoint in the order they were added, and each is used once.
  failures_.push_back({endpoint, failure, std::max(0, skip)});
}

void FakeTrelloServer::SetSlowSeconds(double seconds) {
  std::lock_guard lock(mutex_);
  slowSeconds_ = seconds;
}

void FakeTrelloServer::SetRetryAfter(const std::string& value) {
  std::lock_guard lock(mutex_);
  retryAfter_ = value;
}

std::vector<FakeTrelloServer::Board> FakeTrelloServer::Boards() const {
  std::lock_guard lock(mutex_);
  // A copy, so the caller can read it while the server thread goes on changing the original; the
  // other getters do the same.
  return boards_;
}

std::vector<FakeTrelloServer::List> FakeTrelloServer::Lists(const std::string& boardId) const {
  std::lock_guard lock(mutex_);
  std::vector<List> out;
  for (const auto& l : lists_)
    if (l.idBoard == boardId) out.push_back(l);
  return out;
}

std::vector<FakeTrelloServer::Card> FakeTrelloServer::Cards() const {
  std::lock_guard lock(mutex_);
  return cards_;
}

std::vector<FakeTrelloServer::Received> FakeTrelloServer::Requests() const {
  std::lock_guard lock(mutex_);
  return received_;
}

std::string FakeTrelloServer::EverythingReceived() const {
  std::lock_guard lock(mutex_);
  std::string all;
  for (const auto& r : received_) {
    // The authorization header goes in as received, so this text contains the key and token the
    // client sent.
    all += r.method + " " + r.target + "\n" + r.authorization + "\n" + r.body + "\n";
    for (const auto& [k, v] : r.fields) all += k + "=" + v + "\n";
  }
  return all;
}

bool FakeTrelloServer::Authorized(const httplib::Request& req) const {
  const std::string header = req.get_header_value("Authorization");
  // The whole header must match exactly, including the order of the two values, the quotes and the
  // single space after the comma.
  return header == "OAuth oauth_consumer_key=\"" + key_ + "\", oauth_token=\"" + token_ + "\"";
}

void FakeTrelloServer::Route(Endpoint endpoint, const httplib::Request& req, httplib::Response& res, Handler handler) {
  Received record;
  record.method = req.method;
  record.target = req.target;
  record.authorization = req.get_header_value("Authorization");
  record.contentType = req.get_header_value("Content-Type");
  record.body = req.is_multipart_form_data() ? std::string() : req.body;
  for (const auto& [name, part] : req.files)
    record.fields[name] = part.filename.empty() ? part.content : "file:" + part.filename;

  std::optional<Failure> failure;
  double slow = 0;
  std::string retryAfter;
  {
    std::lock_guard lock(mutex_);
    for (auto it = failures_.begin(); it != failures_.end(); ++it) {
      if (it->endpoint != endpoint) continue;
      if (it->skip > 0) {
        --it->skip;
        break;
      }
      failure = it->failure;
      failures_.erase(it);
      break;
    }
    slow = slowSeconds_;
    retryAfter = retryAfter_;
  }

  if (failure == Failure::Slow) {
    std::unique_lock lock(mutex_);
    stopping_.wait_for(lock, std::chrono::duration<double>(slow), [this] { return stopRequested_; });
  }
  if (!Authorized(req)) {
    ReplyText(res, 401, "invalid key");
  } else if (failure == Failure::ServerError) {
    ReplyText(res, 500, "Internal Server Error");
  } else if (failure == Failure::ClientError) {
    ReplyText(res, 400, "invalid value for idList");
  } else if (failure == Failure::Unauthorized) {
    ReplyText(res, 401, "invalid token");
  } else if (failure == Failure::MalformedJson) {
    res.status = 200;
    res.set_content("{\"id\": \"5e1", "application/json; charset=utf-8");
  } else if (failure == Failure::TooManyRequests || failure == Failure::Unavailable) {
    ReplyText(res, failure == Failure::TooManyRequests ? 429 : 503,
              failure == Failure::TooManyRequests ? "API_TOKEN_LIMIT_EXCEEDED" : "Service Unavailable");
    if (!retryAfter.empty()) res.set_header("Retry-After", retryAfter);
  } else if (failure == Failure::StoreThenDrop) {
    {
      std::lock_guard lock(mutex_);
      (this->*handler)(req, res);
    }
    // The work is done; the reply never arrives whole: its length is promised, no byte follows.
    const std::size_t length = res.body.size() + 1;
    res.body.clear();
    res.set_content_provider(length, "application/json; charset=utf-8",
                             [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
  } else {
    std::lock_guard lock(mutex_);
    (this->*handler)(req, res);
  }
  record.status = res.status;
  std::lock_guard lock(mutex_);
  received_.push_back(std::move(record));
}

void FakeTrelloServer::HandleBoards(const httplib::Request&, httplib::Response& res) {
  json out = json::array();
  for (const auto& b : boards_) out.push_back({{"id", b.id}, {"name", b.name}});
  Reply(res, 200, out);
}

void FakeTrelloServer::HandleLists(const httplib::Request& req, httplib::Response& res) {
  const std::string boardId = req.matches[1];
  // An unknown board is a 404, while a known one without lists gives an empty array.
  if (std::none_of(boards_.begin(), boards_.end(), [&](const Board& b) { return b.id == boardId; })) {
    ReplyText(res, 404, "The requested resource was not found.");
    return;
  }
  json out = json::array();
  // Positions are computed afresh for each reply from the stored order: 16384, 32768, 49152 and so
  // on, counting only this board's lists.
  double pos = 16384;
  for (const auto& l : lists_) {
    if (l.idBoard != boardId) continue;
    out.push_back({{"id", l.id}, {"name", l.name}, {"closed", false}, {"idBoard", l.idBoard}, {"pos", pos}});
    pos += 16384;
  }
  Reply(res, 200, out);
}

void FakeTrelloServer::HandleCreateList(const httplib::Request& req, httplib::Response& res) {
  const json fields = BodyFields(req);
  const std::string name = Text(fields, "name"), idBoard = Text(fields, "idBoard");
  if (name.empty() || std::none_of(boards_.begin(), boards_.end(), [&](const Board& b) { return b.id == idBoard; })) {
    ReplyText(res, 400, "invalid value for idBoard");
    return;
  }
  lists_.push_back({NewId(), name, idBoard});
  const List& l = lists_.back();
  Reply(res, 200,
        {{"id", l.id},
         {"name", l.name},
         {"closed", false},
         {"idBoard", l.idBoard},
         {"pos", 65535},
         {"limits", json::object()}});
}

void FakeTrelloServer::HandleCreateCard(const httplib::Request& req, httplib::Response& res) {
  const json fields = BodyFields(req);
  // The ID is drawn before the list is checked, so a refused card leaves a gap in the numbering.
  Card card{NewId(), Text(fields, "name"), Text(fields, "desc"), Text(fields, "idList"), Text(fields, "pos"), {}};
  const auto list = std::find_if(lists_.begin(), lists_.end(), [&](const List& l) { return l.id == card.idList; });
  if (list == lists_.end()) {
    ReplyText(res, 400, "invalid value for idList");
    return;
  }
  // Built before the card is moved into storage, since the move empties its strings. idShort is
  // the count of cards across all boards plus one, so with three stored the next gets 4. The short
  // link uses the last 8 of the ID's 24 digits.
  const json out = {{"id", card.id},
                    {"badges", {{"attachments", 0}, {"comments", 0}, {"description", !card.desc.empty()}}},
                    {"closed", false},
                    {"desc", card.desc},
                    {"idBoard", list->idBoard},
                    {"idList", card.idList},
                    {"idShort", static_cast<int>(cards_.size()) + 1},
                    {"labels", json::array()},
                    {"name", card.name},
                    {"pos", card.pos == "top" ? 8192.0 : 65536.0},
                    {"shortUrl", "https://trello.com/c/" + card.id.substr(16)},
                    {"url", "https://trello.com/c/" + card.id.substr(16) + "/1-card"}};
  // The vector's order stands for the position: "top" puts the card ahead of all others, whatever
  // their list, and any other value puts it last.
  if (card.pos == "top") cards_.insert(cards_.begin(), std::move(card));
  else cards_.push_back(std::move(card));
  Reply(res, 200, out);
}

void FakeTrelloServer::HandleAttachment(const httplib::Request& req, httplib::Response& res) {
  const std::string cardId = req.matches[1];
  const auto card = std::find_if(cards_.begin(), cards_.end(), [&](const Card& c) { return c.id == cardId; });
  if (card == cards_.end()) {
    ReplyText(res, 404, "The requested resource was not found.");
    return;
  }
  if (!req.has_file("file")) {
    ReplyText(res, 400, "invalid value for file");
    return;
  }
  const httplib::MultipartFormData file = req.get_file_value("file");
  Attachment a{NewId(),       req.has_file("name") ? req.get_file_value("name").content : file.filename,
               file.filename, req.has_file("mimeType") ? req.get_file_value("mimeType").content : file.content_type,
               file.content,  file.content_type};
  card->attachments.push_back(a);
  Reply(res, 200,
        {{"id", a.id},
         {"bytes", a.bytes.size()},
         {"date", "2026-12-25T12:00:00.000Z"},
         {"edgeColor", nullptr},
         {"idMember", "5e1000000000000000000001"},
         {"isUpload", true},
         {"mimeType", a.mimeType},
         {"name", a.name},
         {"previews", json::array()},
         {"url", "https://trello.com/1/cards/" + cardId + "/attachments/" + a.id + "/download/" + a.fileName}});
}

void FakeTrelloServer::HandleListCards(const httplib::Request& req, httplib::Response& res) {
  const std::string listId = req.matches[1];
  if (std::none_of(lists_.begin(), lists_.end(), [&](const List& l) { return l.id == listId; })) {
    ReplyText(res, 404, "The requested resource was not found.");
    return;
  }
  json out = json::array();
  for (const auto& c : cards_)
    if (c.idList == listId) out.push_back({{"id", c.id}, {"name", c.name}, {"desc", c.desc}, {"idList", c.idList}});
  Reply(res, 200, out);
}

void FakeTrelloServer::HandleCardAttachments(const httplib::Request& req, httplib::Response& res) {
  const std::string cardId = req.matches[1];
  const auto card = std::find_if(cards_.begin(), cards_.end(), [&](const Card& c) { return c.id == cardId; });
  if (card == cards_.end()) {
    ReplyText(res, 404, "The requested resource was not found.");
    return;
  }
  json out = json::array();
  for (const auto& a : card->attachments)
    out.push_back(
        {{"id", a.id}, {"name", a.name}, {"bytes", a.bytes.size()}, {"mimeType", a.mimeType}, {"isUpload", true}});
  Reply(res, 200, out);
}

}  // namespace quillow
