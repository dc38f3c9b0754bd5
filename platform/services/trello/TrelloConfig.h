#pragma once
// Where the bug reporter's Trello key, token and board come from: the environment
// (QUILLOW_TRELLO_KEY, QUILLOW_TRELLO_TOKEN, QUILLOW_TRELLO_BOARD, QUILLOW_TRELLO_URL), else the
// file "trello.json" in the user's configuration folder ($XDG_CONFIG_HOME/quillow, else
// ~/.config/quillow) with the fields "key", "token", "board" and "url". Each value of the
// environment wins over the file's. No key lives in the code.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace quillow {

struct TrelloConfig {
  static constexpr const char* DEFAULT_BASE_URL = "https://api.trello.com/1";

  std::string key;
  std::string token;
  std::string board;
  std::string baseUrl = DEFAULT_BASE_URL;

  // Key, token and board are all there.
  bool IsComplete() const { return !key.empty() && !token.empty() && !board.empty(); }

  static TrelloConfig Load();
  // The same from a given file (a missing or unreadable file gives nothing but the environment).
  static TrelloConfig Load(const std::filesystem::path& file);
  static std::filesystem::path DefaultFile();
  // The fields of a trello.json text alone (no environment); what does not read is left out.
  static TrelloConfig FromText(std::string_view text);

  // A base address the credentials may be sent to: https anywhere, plain http only to this
  // machine (the fake server of tests and demos), so the token never crosses a network in clear.
  static bool IsAllowedBaseUrl(const std::string& url);
};

}  // namespace quillow
