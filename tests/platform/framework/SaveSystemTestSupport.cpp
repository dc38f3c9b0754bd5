/*
 * Sets up the small game that save tests run on, along with the files they write and read back.
 * BuildGame fills in the settings and items, registers two scene builders, loads Study and then
 * subscribes to the events, so the noted events leave out that first load. The folder listings
 * come back sorted, so a test can compare a whole list at once.
 */
#include "tests/platform/framework/SaveSystemTestSupport.h"

#include <algorithm>
#include <fstream>

#include "platform/core/FileIO.h"

namespace quillow::testing {

void WriteText(const fs::path& path, const std::string& text) {
  // Binary mode keeps line ends as given; text mode on Windows would write "\n" as "\r\n".
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// A read that gives no value becomes "<missing>", which a test can tell apart from an empty file.
std::string ReadText(const fs::path& path) { return ReadWholeFile(path).value_or("<missing>"); }

std::vector<std::string> FilesDirectlyIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  // Directory iteration has no set order.
  std::sort(names.begin(), names.end());
  return names;
}

// A save of the study with the given main-data fields, player fields and inventory.
std::string StudySave(const std::string& mainFields, const std::string& playerFields, const std::string& inventory) {
  std::string player = playerFields;
  // The closing quote in the search keeps "currentSceneName" from counting as "currentScene".
  // Scene 1 is the index of Study in BuildGame's scenesInBuild. The additions begin with a comma,
  // so playerFields must hold at least one field.
  if (player.find("currentScene\"") == std::string::npos) player += ",\"currentScene\":1";
  return "{\"mainData\":{" + mainFields + "},\"playerData\":[{" + player +
         ",\"currentSceneName\":\"Study\",\"position\":[1,0,1],\"inventory\":" + inventory +
         "}]}||{\"sceneName\":\"Study\"}";
}

// The regular files anywhere under a folder, as paths relative to it.
std::vector<std::string> FilesUnder(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) names.push_back(fs::relative(entry.path(), folder).generic_string());
  std::sort(names.begin(), names.end());
  return names;
}

void SaveSystemTest::BuildGame() {
  fw().Settings().scenesInBuild = {"Loading", "Study", "Greenhouse1"};
  fw().Settings().saveTimeDisplay = SaveTimeDisplay::None;
  fw().Inventory().DefineItem(1, "Key");
  fw().Inventory().DefineItem(2, "Map");
  world().RegisterScene("Study", [this](World& w) {
    ++studyBuilds;
    player = &w.CreateObject("Player").AddComponent<Character>();
    player->isPlayer = true;
    player->GetTransform().SetPosition({3, 0, 4});
    w.CreateObject("Door").AddComponent<Hotspot>();
  });
  world().RegisterScene("Greenhouse1", [this](World& w) {
    player = &w.CreateObject("Player").AddComponent<Character>();
    player->isPlayer = true;
  });
  world().LoadSceneNow("Study");
  beforeLoad = fw().Events().BeforeLoad.Subscribe([this] { events.push_back("before load"); });
  afterScene = fw().Events().AfterSceneChange.Subscribe(
      [this](bool loading) { events.push_back(loading ? "scene (loading)" : "scene"); });
  finished = fw().Events().FinishLoading.Subscribe([this] { events.push_back("finished loading"); });
}

}  // namespace quillow::testing
