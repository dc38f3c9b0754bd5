#include "platform/framework/SaveSerializer.h"

#include <nlohmann/json.hpp>

namespace quillow {

using nlohmann::json;

namespace {

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

json VariablesToJson(const std::map<int, VariableValue>& variables) {
  json out = json::array();
  for (const auto& [id, value] : variables) {
    json entry = {{"id", id}};
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, bool>) entry["type"] = "bool";
          else if constexpr (std::is_same_v<T, int>) entry["type"] = "int";
          else if constexpr (std::is_same_v<T, float>) entry["type"] = "float";
          else entry["type"] = "string";
          entry["value"] = v;
        },
        value);
    out.push_back(std::move(entry));
  }
  return out;
}

std::map<int, VariableValue> VariablesFromJson(const json& array) {
  std::map<int, VariableValue> out;
  for (const json& entry : array) {
    const int id = entry.at("id").get<int>();
    const std::string type = entry.at("type").get<std::string>();
    const json& value = entry.at("value");
    if (type == "bool") out[id] = value.get<bool>();
    else if (type == "int") out[id] = value.get<int>();
    else if (type == "float") out[id] = value.get<float>();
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
                       {"position", {p.position.x, p.position.y, p.position.z}},
                       {"inventory", p.inventory}});
  }
  json j = {{"mainData",
             {{"currentPlayerID", data.mainData.currentPlayerID},
              {"globalVariables", VariablesToJson(data.mainData.globalVariables)}}},
            {"playerData", std::move(players)}};
  // A "|" can only stand inside a JSON string here; written as an escape it can never make the
  // "||" that ends the main data.
  std::string text = j.dump();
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
    data.mainData.currentPlayerID = main.at("currentPlayerID").get<int>();
    if (main.contains("globalVariables")) data.mainData.globalVariables = VariablesFromJson(main.at("globalVariables"));
    for (const json& p : j->at("playerData")) {
      PlayerData player;
      player.playerID = p.at("playerID").get<int>();
      player.currentScene = p.at("currentScene").get<int>();
      player.currentSceneName = p.at("currentSceneName").get<std::string>();
      if (p.contains("position")) {
        const json& pos = p.at("position");
        player.position = {pos.at(0).get<float>(), pos.at(1).get<float>(), pos.at(2).get<float>()};
      }
      if (p.contains("inventory")) player.inventory = p.at("inventory").get<std::vector<int>>();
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
  return j.dump();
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
