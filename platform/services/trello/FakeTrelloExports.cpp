// The fake's library side of LoadedFakeTrello: the table the program finds with dlsym.
#include "platform/services/trello/LoadedFakeTrello.h"

// C linkage keeps the symbol's name unmangled so that it can be looked up as written, and default
// visibility exports it even from a library built with hidden symbols.
extern "C" __attribute__((visibility("default"))) const quillow::FakeTrelloFunctions* QuillowFakeTrelloFunctions() {
  using quillow::FakeTrelloServer;
  // Filled by position, so the order must follow the struct's fields. Servers are created and
  // deleted on this side, keeping both in the same library.
  static const quillow::FakeTrelloFunctions functions{
      [](const std::string& key, const std::string& token) { return new FakeTrelloServer(key, token); },
      [](FakeTrelloServer* server) { delete server; },
      [](FakeTrelloServer& server) { return server.Start(); },
      [](const FakeTrelloServer& server) { return server.BaseUrl(); },
      [](FakeTrelloServer& server, const std::string& name) { return server.AddBoard(name); },
      [](FakeTrelloServer& server, const std::string& boardId, const std::string& name) {
        return server.AddList(boardId, name);
      },
      [](const FakeTrelloServer& server) { return server.Boards(); },
      [](const FakeTrelloServer& server, const std::string& boardId) { return server.Lists(boardId); },
      [](const FakeTrelloServer& server) { return server.Cards(); },
  };
  // Static storage keeps the pointer valid after the return.
  return &functions;
}
