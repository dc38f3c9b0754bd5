/*
 * Builds the Trello settings in layers: the struct's defaults, then the JSON file, then the
 * environment, where a later layer overwrites a field only with a non-empty value. The load
 * without arguments picks the path and hands over to the one that reads. Judging the base address
 * is a separate check on a plain string, which loading does not call.
 */
#include "platform/services/trello/TrelloConfig.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/core/FileIO.h"

namespace quillow {

namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// An absent, non-string or empty entry leaves the field as it was, so the default base address
// survives a file without "url".
void Take(std::string& field, const nlohmann::json& file, const char* name) {
  auto it = file.find(name);
  if (it != file.end() && it->is_string() && !it->get<std::string>().empty()) field = it->get<std::string>();
}

}  // namespace

std::filesystem::path TrelloConfig::DefaultFile() {
  const std::string xdg = Env("XDG_CONFIG_HOME");
  if (!xdg.empty()) return std::filesystem::path(xdg) / "quillow" / "trello.json";
  const std::string home = Env("HOME");
  if (!home.empty()) return std::filesystem::path(home) / ".config" / "quillow" / "trello.json";
  return {};
}

TrelloConfig TrelloConfig::Load() { return Load(DefaultFile()); }

TrelloConfig TrelloConfig::Load(const std::filesystem::path& file) {
  TrelloConfig config;
  if (!file.empty()) {
    if (auto text = ReadWholeFile(file)) {
      // The false turns off exceptions: malformed JSON gives a discarded value, which is no
      // object, so the whole file is skipped.
      const nlohmann::json parsed = nlohmann::json::parse(*text, nullptr, false);
      if (parsed.is_object()) {
        Take(config.key, parsed, "key");
        Take(config.token, parsed, "token");
        Take(config.board, parsed, "board");
        Take(config.baseUrl, parsed, "url");
      }
    }
  }
  // A variable set to an empty string counts as unset, so it cannot clear a value from the file.
  for (auto [field, name] : {std::pair{&config.key, "QUILLOW_TRELLO_KEY"}, std::pair{&config.token, "QUILLOW_TRELLO_TOKEN"},
                             std::pair{&config.board, "QUILLOW_TRELLO_BOARD"}, std::pair{&config.baseUrl, "QUILLOW_TRELLO_URL"}}) {
    std::string value = Env(name);
    if (!value.empty()) *field = std::move(value);
  }
  while (!config.baseUrl.empty() && config.baseUrl.back() == '/') config.baseUrl.pop_back();
  return config;
}

bool TrelloConfig::IsAllowedBaseUrl(const std::string& url) {
  std::string rest;
  bool secure;
  if (url.rfind("https://", 0) == 0) {
    rest = url.substr(8);
    secure = true;
  } else if (url.rfind("http://", 0) == 0) {
    rest = url.substr(7);
    secure = false;
  } else {
    return false;
  }
  const std::string authority = rest.substr(0, rest.find_first_of("/?#"));
  // No user part: "http://127.0.0.1:1@elsewhere" goes elsewhere.
  if (authority.empty() || authority.find('@') != std::string::npos) return false;
  if (secure) return true;
  std::string host = authority;
  std::string port;
  // An IPv6 host has colons of its own, so the bracket ends it: "[::1]:8080" splits into "[::1]"
  // and ":8080".
  if (host.front() == '[') {
    const auto close = host.find(']');
    if (close == std::string::npos) return false;
    port = host.substr(close + 1);
    host = host.substr(0, close + 1);
  } else if (const auto colon = host.find(':'); colon != std::string::npos) {
    port = host.substr(colon);
    host = host.substr(0, colon);
  }
  if (!port.empty()) {
    // The port still carries its colon here, so ":8080" passes while a bare ":" or the "x" of
    // "[::1]x" is refused.
    if (port.size() < 2 || port[0] != ':') return false;
    for (std::size_t i = 1; i < port.size(); ++i)
      if (port[i] < '0' || port[i] > '9') return false;
  }
  return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

}  // namespace quillow
