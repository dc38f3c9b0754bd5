/*
 * Builds the Trello settings in layers: the struct's defaults, then the fields of a JSON file,
 * then environment variables. An empty value in the file or the environment counts as absent, so
 * it can't blank out what an earlier layer set.
 */
#include "platform/services/trello/TrelloConfig.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "platform/core/FileIO.h"
#include "platform/services/http/WebAddress.h"

namespace quillow {

namespace {

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

// A missing, non-string or empty member leaves the field as it was, so "url": "" keeps the default
// address.
void Take(std::string& field, const nlohmann::json& file, const char* name) {
  auto it = file.find(name);
  if (it != file.end() && it->is_string() && !it->get<std::string>().empty()) field = it->get<std::string>();
}

}  // namespace

// The path is empty when neither variable gives a folder, and Load then skips the file.
std::filesystem::path TrelloConfig::DefaultFile() {
  const std::string xdg = Env("XDG_CONFIG_HOME");
  if (!xdg.empty()) return std::filesystem::path(xdg) / "quillow" / "trello.json";
  const std::string home = Env("HOME");
  if (!home.empty()) return std::filesystem::path(home) / ".config" / "quillow" / "trello.json";
  return {};
}

TrelloConfig TrelloConfig::Load() { return Load(DefaultFile()); }

TrelloConfig TrelloConfig::FromText(std::string_view text) {
  TrelloConfig config;
  // Each field only when it is a text: anything else in the file is passed over.
  const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  // With exceptions turned off, malformed text parses to a discarded value, which is no object, so
  // the defaults come back.
  if (parsed.is_object()) {
    Take(config.key, parsed, "key");
    Take(config.token, parsed, "token");
    Take(config.board, parsed, "board");
    Take(config.baseUrl, parsed, "url");
  }
  while (!config.baseUrl.empty() && config.baseUrl.back() == '/') config.baseUrl.pop_back();
  return config;
}

TrelloConfig TrelloConfig::Load(const std::filesystem::path& file) {
  TrelloConfig config;
  if (!file.empty()) {
    if (auto text = ReadWholeFile(file)) config = FromText(*text);
  }
  // Each pair points into config, so the assignment below changes the result itself. A URL taken
  // here has not been through the trimming in FromText, hence the second trim after the loop.
  for (auto [field, name] :
       {std::pair{&config.key, "QUILLOW_TRELLO_KEY"}, std::pair{&config.token, "QUILLOW_TRELLO_TOKEN"},
        std::pair{&config.board, "QUILLOW_TRELLO_BOARD"}, std::pair{&config.baseUrl, "QUILLOW_TRELLO_URL"}}) {
    std::string value = Env(name);
    if (!value.empty()) *field = std::move(value);
  }
  while (!config.baseUrl.empty() && config.baseUrl.back() == '/') config.baseUrl.pop_back();
  return config;
}

bool TrelloConfig::IsAllowedBaseUrl(const std::string& url) { return WebAddress::MayCarryCredentials(url); }

}  // namespace quillow
