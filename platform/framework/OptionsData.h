#pragma once
// The options record of one profile: language, volumes and the last save. Stored as one text.
#include <optional>
#include <string>

namespace quillow {

struct OptionsData {
  // Language index: 0 none chosen yet, 1 English ... 10 Japanese.
  int language = 0;
  float sfxVolume = 1.0f;
  float musicVolume = 1.0f;
  float speechVolume = 1.0f;
  bool showSubtitles = true;
  // The save ID written last, -1 before the first save.
  int lastSaveID = -1;

  // The record as a JSON text.
  std::string ToText() const;
  // Nothing when the text is not a JSON record; a field that is missing or unreadable keeps its
  // default and costs no other field.
  static std::optional<OptionsData> FromText(const std::string& text);
};

}  // namespace quillow
