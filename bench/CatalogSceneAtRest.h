#pragma once
// A built-in scene of the program at 1920 x 1080 under the headless host, as the program builds
// it, with its own data folder under the temporary folder, one second in (past its fades, so
// every picture is drawn at full strength): what the compositor benchmarks draw.
#include <filesystem>
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "app/DemoSceneCatalog.h"
#include "platform/core/World.h"
#include "platform/host/headless/HeadlessHost.h"

namespace quillow::bench {

constexpr int SCENE_WIDTH = 1920;
constexpr int SCENE_HEIGHT = 1080;

inline std::unique_ptr<HeadlessHost> CatalogSceneAtRest(const std::string& folderName, const std::string& name) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / folderName;
  app::AppOptions options;
  options.screenWidth = SCENE_WIDTH;
  options.screenHeight = SCENE_HEIGHT;
  WorldConfig config = app::MakeWorldConfig(options, folder.string());
  config.device.rawDataPath = (folder / "raw").string();
  auto host = std::make_unique<HeadlessHost>(config);
  for (const auto& scene : app::DemoSceneCatalog())
    if (scene.name == name) host->GetWorld().RegisterScene(scene.name, scene.build);
  host->GetWorld().LoadSceneNow(name);
  host->StepSeconds(1.0);
  return host;
}

}  // namespace quillow::bench
