#pragma once
// A demo room ready to measure: a fresh 1280 x 720 world with its own data folder under the
// temporary folder, the scene registered and loaded, and a few frames stepped so that start-up
// work is over before the first measurement.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/World.h"

namespace quillow::bench {

template <class Register>
std::unique_ptr<World> MakeDemoRoom(const std::string& folderName, Register registerScene, const std::string& scene) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / folderName;
  WorldConfig config;
  config.device.persistentDataPath = folder.string();
  config.device.rawDataPath = (folder / "raw").string();
  config.device.screenWidth = 1280;
  config.device.screenHeight = 720;
  auto world = std::make_unique<World>(config);
  registerScene(*world);
  world->LoadSceneNow(scene);
  for (int i = 0; i < 3; ++i) world->Step(1.0f / 60.0f);
  return world;
}

}  // namespace quillow::bench
