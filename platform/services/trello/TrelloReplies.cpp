/*
 * Turns reply bodies into plain structs and strings without throwing on malformed JSON: such a
 * body parses to a discarded value, which is neither array nor object and so gives nullopt. An
 * array with no usable entry gives an empty vector instead, so a caller can tell an unreadable
 * reply from an empty one.
 */
#include "platform/services/trello/TrelloReplies.h"

#include <nlohmann/json.hpp>

namespace quillow::TrelloReplies {

namespace {

using nlohmann::json;

// The contains check must come first: reading a missing key from a const json object is undefined
// behaviour.
bool IsString(const json& object, const char* key) { return object.contains(key) && object[key].is_string(); }

// Boards and lists come in the same shape.
template <class Entry>
std::optional<std::vector<Entry>> IdsAndNames(std::string_view body) {
  const json parsed = json::parse(body, nullptr, false);
  if (!parsed.is_array()) return std::nullopt;
  std::vector<Entry> entries;
  for (const auto& e : parsed)
    if (e.is_object() && IsString(e, "id") && IsString(e, "name"))
      entries.push_back({e["id"].get<std::string>(), e["name"].get<std::string>()});
  return entries;
}

}  // namespace

std::optional<std::vector<TrelloBoard>> Boards(std::string_view body) { return IdsAndNames<TrelloBoard>(body); }

std::optional<std::vector<TrelloList>> Lists(std::string_view body) { return IdsAndNames<TrelloList>(body); }

std::optional<std::string> CreatedId(std::string_view body) {
  const json parsed = json::parse(body, nullptr, false);
  if (!parsed.is_object() || !IsString(parsed, "id")) return std::nullopt;
  std::string id = parsed["id"].get<std::string>();
  if (id.empty()) return std::nullopt;
  return id;
}

std::optional<std::vector<CardText>> Cards(std::string_view body) {
  const json parsed = json::parse(body, nullptr, false);
  if (!parsed.is_array()) return std::nullopt;
  std::vector<CardText> cards;
  // A card with an empty ID is dropped, but one with an empty description is kept.
  for (const auto& e : parsed)
    if (e.is_object() && IsString(e, "id") && IsString(e, "desc") && !e["id"].get<std::string>().empty())
      cards.push_back({e["id"].get<std::string>(), e["desc"].get<std::string>()});
  return cards;
}

std::optional<std::vector<std::string>> AttachmentNames(std::string_view body) {
  const json parsed = json::parse(body, nullptr, false);
  if (!parsed.is_array()) return std::nullopt;
  std::vector<std::string> names;
  // Skipped entries leave no gap, so a position here may differ from the one in the reply: of
  // three attachments whose second lacks a name, the third lands at index 1.
  for (const auto& e : parsed)
    if (e.is_object() && IsString(e, "name")) names.push_back(e["name"].get<std::string>());
  return names;
}

}  // namespace quillow::TrelloReplies
