#pragma once
// A stand-in for Trello's REST interface on 127.0.0.1, for tests and demos: boards of the member,
// lists of a board, new lists, new cards and attachments, with Trello's reply shapes. It keeps
// what it received, checks the OAuth header, and fails on demand (slow past a client's timeout,
// 4xx or 5xx, 429 and 503 with Retry-After, malformed JSON, or doing the work and then dropping
// the connection before it answers); stopping it refuses connections.
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace quillow {

class FakeTrelloServer {
 public:
  // ListCards: GET /lists/{id}/cards; CardAttachments: GET /cards/{id}/attachments.
  enum class Endpoint { Boards, Lists, CreateList, CreateCard, Attachment, ListCards, CardAttachments };
  // StoreThenDrop: the request takes effect (a card or an attachment is kept), then the
  // connection closes before the reply is whole, as a server that dies after storing would.
  // TooManyRequests (429) and Unavailable (503) carry the Retry-After of SetRetryAfter.
  enum class Failure {
    Slow,
    ServerError,
    ClientError,
    Unauthorized,
    MalformedJson,
    StoreThenDrop,
    TooManyRequests,
    Unavailable
  };

  struct Board {
    std::string id, name;
  };
  struct List {
    std::string id, name, idBoard;
  };
  struct Attachment {
    std::string id, name, fileName, mimeType, bytes;
    std::string fileMimeType;  // the content type of the uploaded file part
  };
  struct Card {
    std::string id, name, desc, idList, pos;
    std::vector<Attachment> attachments;
  };
  struct Received {
    std::string method;
    std::string target;  // path and query as sent
    std::string authorization;
    std::string contentType;
    std::string body;
    // Multipart parts other than files, and the files' names, in no particular order.
    std::map<std::string, std::string> fields;
    int status = 0;
  };

  // Requests must carry this key and token in the Authorization header.
  FakeTrelloServer(std::string key, std::string token);
  ~FakeTrelloServer();
  FakeTrelloServer(const FakeTrelloServer&) = delete;
  FakeTrelloServer& operator=(const FakeTrelloServer&) = delete;

  // Listens on 127.0.0.1 on a free port; false if that was not possible.
  bool Start();
  // Stops listening (connections are refused from now on); waits for requests being answered.
  void Stop();
  bool Running() const;
  int Port() const { return port_; }
  // "http://127.0.0.1:<port>/1", the base address a client is given.
  std::string BaseUrl() const;

  std::string AddBoard(const std::string& name);
  std::string AddList(const std::string& boardId, const std::string& name);

  // The request to the endpoint after `skip` more successful ones fails this way, once.
  void FailNext(Endpoint endpoint, Failure failure, int skip = 0);
  // How long a slow reply waits before answering (it is cut short when the server stops).
  void SetSlowSeconds(double seconds);
  // The Retry-After header of 429 and 503 replies ("2" by default; empty: none).
  void SetRetryAfter(const std::string& value);

  std::vector<Board> Boards() const;
  std::vector<List> Lists(const std::string& boardId) const;
  // Cards in the order a board shows them in their list (top first), each list after another.
  std::vector<Card> Cards() const;
  std::vector<Received> Requests() const;
  // Every request's target, header and body concatenated: for looking for a leaked secret.
  std::string EverythingReceived() const;

 private:
  struct Pending {
    Endpoint endpoint;
    Failure failure;
    int skip;
  };
  using Handler = void (FakeTrelloServer::*)(const httplib::Request&, httplib::Response&);
  void Route(Endpoint endpoint, const httplib::Request& req, httplib::Response& res, Handler handler);
  bool Authorized(const httplib::Request& req) const;
  std::string NewId();
  void HandleBoards(const httplib::Request& req, httplib::Response& res);
  void HandleLists(const httplib::Request& req, httplib::Response& res);
  void HandleCreateList(const httplib::Request& req, httplib::Response& res);
  void HandleCreateCard(const httplib::Request& req, httplib::Response& res);
  void HandleAttachment(const httplib::Request& req, httplib::Response& res);
  void HandleListCards(const httplib::Request& req, httplib::Response& res);
  void HandleCardAttachments(const httplib::Request& req, httplib::Response& res);

  std::string key_, token_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;

  mutable std::mutex mutex_;
  std::condition_variable stopping_;
  bool stopRequested_ = false;
  double slowSeconds_ = 2.0;
  std::string retryAfter_ = "2";
  std::vector<Pending> failures_;
  std::vector<Board> boards_;
  std::vector<List> lists_;
  std::vector<Card> cards_;
  std::vector<Received> received_;
  unsigned long long nextId_ = 0x5e1000;
};

}  // namespace quillow
