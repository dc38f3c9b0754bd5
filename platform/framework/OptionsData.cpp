#include "platform/framework/OptionsData.h"

#include <nlohmann/json.hpp>

namespace quillow {

std::string OptionsData::ToText() const {
  nlohmann::json j = {{"language", language},         {"sfxVolume", sfxVolume},
                      {"musicVolume", musicVolume},   {"speechVolume", speechVolume},
                      {"showSubtitles", showSubtitles}, {"lastSaveID", lastSaveID}};
  return j.dump();
}

std::optional<OptionsData> OptionsData::FromText(const std::string& text) {
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return std::nullopt;
  OptionsData data;
  try {
    data.language = j.value("language", data.language);
    data.sfxVolume = j.value("sfxVolume", data.sfxVolume);
    data.musicVolume = j.value("musicVolume", data.musicVolume);
    data.speechVolume = j.value("speechVolume", data.speechVolume);
    data.showSubtitles = j.value("showSubtitles", data.showSubtitles);
    data.lastSaveID = j.value("lastSaveID", data.lastSaveID);
  } catch (const nlohmann::json::exception&) {
    return std::nullopt;  // a field of the wrong type: not a record we wrote
  }
  return data;
}

}  // namespace quillow
