#pragma once
// The fake Trello as the program uses it: its library, which carries cpp-httplib, is opened the
// first time a fake is wanted rather than linked, so the program's start does not pay for loading
// an HTTP server it mostly never runs. Tests link FakeTrelloServer directly.
#include <memory>
#include <string>
#include <vector>

#include "platform/services/trello/FakeTrelloServer.h"

namespace quillow {

// What the fake's library hands out: plain functions over a server it made.
struct FakeTrelloFunctions {
  FakeTrelloServer* (*Create)(const std::string& key, const std::string& token);
  void (*Destroy)(FakeTrelloServer* server);
  bool (*Start)(FakeTrelloServer& server);
  std::string (*BaseUrl)(const FakeTrelloServer& server);
  std::string (*AddBoard)(FakeTrelloServer& server, const std::string& name);
  std::string (*AddList)(FakeTrelloServer& server, const std::string& boardId, const std::string& name);
  std::vector<FakeTrelloServer::Board> (*Boards)(const FakeTrelloServer& server);
  std::vector<FakeTrelloServer::List> (*Lists)(const FakeTrelloServer& server, const std::string& boardId);
  std::vector<FakeTrelloServer::Card> (*Cards)(const FakeTrelloServer& server);
};

class LoadedFakeTrello {
 public:
  // A fake (not yet listening) that wants this key and token; nullptr, with the reason in error,
  // when its library cannot be opened.
  static std::unique_ptr<LoadedFakeTrello> Create(const std::string& key, const std::string& token, std::string& error);
  ~LoadedFakeTrello();
  LoadedFakeTrello(const LoadedFakeTrello&) = delete;
  LoadedFakeTrello& operator=(const LoadedFakeTrello&) = delete;

  bool Start() { return functions_->Start(*server_); }
  std::string BaseUrl() const { return functions_->BaseUrl(*server_); }
  std::string AddBoard(const std::string& name) { return functions_->AddBoard(*server_, name); }
  std::string AddList(const std::string& boardId, const std::string& name) {
    return functions_->AddList(*server_, boardId, name);
  }
  std::vector<FakeTrelloServer::Board> Boards() const { return functions_->Boards(*server_); }
  std::vector<FakeTrelloServer::List> Lists(const std::string& boardId) const {
    return functions_->Lists(*server_, boardId);
  }
  std::vector<FakeTrelloServer::Card> Cards() const { return functions_->Cards(*server_); }

 private:
  LoadedFakeTrello(const FakeTrelloFunctions* functions, FakeTrelloServer* server)
      : functions_(functions), server_(server) {}
  const FakeTrelloFunctions* functions_;
  FakeTrelloServer* server_;
};

}  // namespace quillow

// The one symbol the fake's library exports for the program.
extern "C" const quillow::FakeTrelloFunctions* QuillowFakeTrelloFunctions();
