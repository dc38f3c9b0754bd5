#include "platform/framework/SaveSerializer.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace quillow {

using nlohmann::json;

namespace {

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

// Texts of the game (variables, scene and object names) are not checked for UTF-8 when they are
// set; a stray byte in one of them must not cost the player the whole save, so it is written as
// U+FFFD and everything else is kept.
std::string Dump(const json& j) { return j.dump(-1, ' ', false, json::error_handler_t::replace); }

// Whole numbers within an int's range only: anything else is a file we did not write, and
// casting it would give a value out of nowhere.
int IntFrom(const json& value) {
  constexpr double LOW = std::numeric_limits<int>::min();
  constexpr double HIGH = std::numeric_limits<int>::max();
  if (value.is_number_unsigned()) {
    if (value.get<std::uint64_t>() <= static_cast<std::uint64_t>(HIGH))
      return static_cast<int>(value.get<std::uint64_t>());
  } else if (value.is_number_integer()) {
    const std::int64_t wide = value.get<std::int64_t>();
    if (wide >= LOW && wide <= HIGH) return static_cast<int>(wide);
  } else if (value.is_number_float()) {
    const double d = value.get<double>();
    if (d == std::trunc(d) && d >= LOW && d <= HIGH) return static_cast<int>(d);
  }
  // The value itself is not quoted: it may be nested arbitrarily deep, and writing it out recurses.
  throw std::runtime_error(std::string("a ") + value.type_name() + " where a whole number in range belongs");
}

float FloatFrom(const json& value) {
  if (value.is_number()) {
    const double d = value.get<double>();
    if (std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max()) return static_cast<float>(d);
  }
  throw std::runtime_error(std::string("a ") + value.type_name() + " where a number in range belongs");
}

// JSON has no NaN or infinity (they would be written as null and make the save unreadable); such
// a value is garbage already, so it is kept as 0 and the rest of the save stays loadable.
float Finite(float value) { return std::isfinite(value) ? value : 0.0f; }

json VariablesToJson(const std::map<int, VariableValue>& variables) {
  json out = json::array();
  for (const auto& [id, value] : variables) {
    json entry = {{"id", id}};
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, float>) {
            entry["type"] = "float";
            entry["value"] = Finite(v);
          } else {
            if constexpr (std::is_same_v<T, bool>) entry["type"] = "bool";
            else if constexpr (std::is_same_v<T, int>) entry["type"] = "int";
            else entry["type"] = "string";
            entry["value"] = v;
          }
        },
        value);
    out.push_back(std::move(entry));
  }
  return out;
}

std::map<int, VariableValue> VariablesFromJson(const json& array) {
  std::map<int, VariableValue> out;
  for (const json& entry : array) {
    const int id = IntFrom(entry.at("id"));
    const std::string type = entry.at("type").get<std::string>();
    const json& value = entry.at("value");
    if (type == "bool") out[id] = value.get<bool>();
    else if (type == "int") out[id] = IntFrom(value);
    else if (type == "float") out[id] = FloatFrom(value);
    else if (type == "string") out[id] = value.get<std::string>();
    else throw std::runtime_error("unknown variable type '" + type + "'");
  }
  return out;
}

std::optional<json> Parse(std::string_view text, std::string* error) {
  try {
    json j = json::parse(text);
    if (!j.is_object()) {
      SetError(error, "not a JSON object");
      return std::nullopt;
    }
    return j;
  } catch (const json::exception& e) {
    SetError(error, e.what());
    return std::nullopt;
  }
}

}  // namespace

std::string SaveSerializer::SerializeSaveData(const SaveData& data) {
  json players = json::array();
  for (const PlayerData& p : data.playerData) {
    players.push_back({{"playerID", p.playerID},
                       {"currentScene", p.currentScene},
                       {"currentSceneName", p.currentSceneName},
                       {"position", {Finite(p.position.x), Finite(p.position.y), Finite(p.position.z)}},
                       {"inventory", p.inventory}});
  }
  json j = {{"mainData",
             {{"currentPlayerID", data.mainData.currentPlayerID},
              {"globalVariables", VariablesToJson(data.mainData.globalVariables)}}},
            {"playerData", std::move(players)}};
  // A "|" can only stand inside a JSON string here; written as an escape it can never make the
  // "||" that ends the main data.
  std::string text = Dump(j);
  for (std::size_t at = text.find('|'); at != std::string::npos; at = text.find('|', at + 6))
    text.replace(at, 1, "\\u007c");
  return text;
}

std::optional<SaveData> SaveSerializer::DeserializeSaveData(std::string_view text, std::string* error) {
  auto j = Parse(text, error);
  if (!j) return std::nullopt;
  try {
    SaveData data;
    const json& main = j->at("mainData");
    data.mainData.currentPlayerID = IntFrom(main.at("currentPlayerID"));
    if (main.contains("globalVariables")) data.mainData.globalVariables = VariablesFromJson(main.at("globalVariables"));
    for (const json& p : j->at("playerData")) {
      PlayerData player;
      player.playerID = IntFrom(p.at("playerID"));
      player.currentScene = IntFrom(p.at("currentScene"));
      player.currentSceneName = p.at("currentSceneName").get<std::string>();
      if (p.contains("position")) {
        const json& pos = p.at("position");
        player.position = {FloatFrom(pos.at(0)), FloatFrom(pos.at(1)), FloatFrom(pos.at(2))};
      }
      if (p.contains("inventory")) {
        const json& items = p.at("inventory");
        if (!items.is_array()) throw std::runtime_error("the inventory is not a list");
        for (const json& item : items) player.inventory.push_back(IntFrom(item));
      }
      data.playerData.push_back(std::move(player));
    }
    return data;
  } catch (const std::exception& e) {
    SetError(error, std::string("not save data: ") + e.what());
    return std::nullopt;
  }
}

std::string SaveSerializer::SerializeSceneData(const SceneData& data) {
  json j = {{"sceneName", data.sceneName}, {"hotspots", data.hotspots}};
  return Dump(j);
}

std::optional<SceneData> SaveSerializer::DeserializeSceneData(std::string_view text, std::string* error) {
  auto j = Parse(text, error);
  if (!j) return std::nullopt;
  try {
    SceneData data;
    data.sceneName = j->at("sceneName").get<std::string>();
    if (j->contains("hotspots")) data.hotspots = j->at("hotspots").get<std::map<std::string, bool>>();
    return data;
  } catch (const std::exception& e) {
    SetError(error, std::string("not scene data: ") + e.what());
    return std::nullopt;
  }
}

std::string SaveSerializer::JoinFile(const SaveData& saveData, const SceneData& sceneData) {
  return SerializeSaveData(saveData) + std::string(SEPARATOR) + SerializeSceneData(sceneData);
}

std::optional<SaveSerializer::FileParts> SaveSerializer::ParseFile(std::string_view text, std::string* error) {
  if (text.empty()) {
    SetError(error, "the file is empty");
    return std::nullopt;
  }
  const std::size_t cut = text.find(SEPARATOR);
  if (cut == std::string_view::npos) {
    SetError(error, "no \"||\" in the file (cut short?)");
    return std::nullopt;
  }
  std::string reason;
  auto saveData = DeserializeSaveData(text.substr(0, cut), &reason);
  if (!saveData) {
    SetError(error, "main data: " + reason);
    return std::nullopt;
  }
  auto sceneData = DeserializeSceneData(text.substr(cut + SEPARATOR.size()), &reason);
  if (!sceneData) {
    SetError(error, "scene data: " + reason);
    return std::nullopt;
  }
  return FileParts{std::move(*saveData), std::move(*sceneData)};
}

}  // namespace quillow
