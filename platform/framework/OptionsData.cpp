#include "platform/framework/OptionsData.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

namespace quillow {

namespace {

using nlohmann::json;

// Each field is read on its own: one that is missing or not what we write (a volume stored as
// null after it went NaN, a number beyond an int) keeps its default, and the player's other
// choices survive.
void ReadInt(const json& j, const char* key, int& field) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_number()) return;
  const double value = it->get<double>();
  if (value == std::trunc(value) && value >= std::numeric_limits<int>::min() &&
      value <= std::numeric_limits<int>::max())
    field = static_cast<int>(value);
}

void ReadFloat(const json& j, const char* key, float& field) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_number()) return;
  const double value = it->get<double>();
  if (std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max()) field = static_cast<float>(value);
}

void ReadBool(const json& j, const char* key, bool& field) {
  const auto it = j.find(key);
  if (it != j.end() && it->is_boolean()) field = it->get<bool>();
}

}  // namespace

std::string OptionsData::ToText() const {
  json j = {{"language", language},         {"sfxVolume", sfxVolume},         {"musicVolume", musicVolume},
            {"speechVolume", speechVolume}, {"showSubtitles", showSubtitles}, {"lastSaveID", lastSaveID}};
  return j.dump();
}

std::optional<OptionsData> OptionsData::FromText(const std::string& text) {
  const json j = json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  OptionsData data;
  ReadInt(j, "language", data.language);
  ReadFloat(j, "sfxVolume", data.sfxVolume);
  ReadFloat(j, "musicVolume", data.musicVolume);
  ReadFloat(j, "speechVolume", data.speechVolume);
  ReadBool(j, "showSubtitles", data.showSubtitles);
  ReadInt(j, "lastSaveID", data.lastSaveID);
  return data;
}

}  // namespace quillow
