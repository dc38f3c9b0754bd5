#pragma once
// Turns save data into the save-file text and back:
//   {"mainData":{...},"playerData":[...]}||{"sceneName":...,"hotspots":{...}}
// Reading never throws: a text that is empty, cut short or not JSON gives nothing and, when asked,
// the reason.
#include <optional>
#include <string>
#include <string_view>

#include "platform/framework/SaveData.h"

namespace quillow {

class SaveSerializer {
 public:
  static constexpr std::string_view SEPARATOR = "||";

  struct FileParts {
    SaveData saveData;
    SceneData sceneData;
  };

  static std::string SerializeSaveData(const SaveData& data);
  static std::optional<SaveData> DeserializeSaveData(std::string_view json, std::string* error = nullptr);
  static std::string SerializeSceneData(const SceneData& data);
  static std::optional<SceneData> DeserializeSceneData(std::string_view json, std::string* error = nullptr);

  // The whole file text.
  static std::string JoinFile(const SaveData& saveData, const SceneData& sceneData);
  static std::optional<FileParts> ParseFile(std::string_view text, std::string* error = nullptr);
};

}  // namespace quillow
