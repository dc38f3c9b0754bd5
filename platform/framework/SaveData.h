#pragma once
// What a save game holds. The file is the main data with the player entries (JSON), then "||",
// then the scene data (JSON).
#include <map>
#include <string>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/framework/GlobalVariables.h"

namespace quillow {

struct PlayerData {
  int playerID = 0;
  // The build number of the player's scene (-1 when the scene is not in the build list).
  int currentScene = -1;
  std::string currentSceneName;
  Vector3 position{0, 0, 0};
  // IDs of the carried inventory items, in order.
  std::vector<int> inventory;
};

struct MainData {
  int currentPlayerID = 0;
  std::map<int, VariableValue> globalVariables;
};

struct SaveData {
  MainData mainData;
  std::vector<PlayerData> playerData;
};

// The further data after "||": the state of the scene's objects.
struct SceneData {
  std::string sceneName;
  // Hotspots by object name: switched on or off.
  std::map<std::string, bool> hotspots;
};

}  // namespace quillow
