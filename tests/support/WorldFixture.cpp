/*
 * Gives each test a headless host whose world can be replaced midway while the data folder stays
 * the same, so files saved under one world can be read by the next.
 */
#include "tests/support/WorldFixture.h"

#include "platform/device/ScreenShapeDefaults.h"

namespace quillow::testing {

WorldFixture::WorldFixture() { NewWorld(); }

WorldFixture::~WorldFixture() { host_.reset(); }

// Runs before the destructors of derived fixtures, so their members still exist while the world is
// destroyed.
void WorldFixture::TearDown() { host_.reset(); }

WorldConfig WorldFixture::DefaultConfig() const {
  WorldConfig config;
  config.device.persistentDataPath = data_.String();
  config.device.rawDataPath = (data_.Path() / "raw").string();
  return config;
}

WorldConfig WorldFixture::ScreenConfig(int width, int height) const {
  WorldConfig config = DefaultConfig();
  config.device.screenWidth = width;
  config.device.screenHeight = height;
  // Set before the safe area, which is worked out from it.
  config.device.dpi = ScreenShapeDefaults::Dpi(width, height);
  config.device.safeArea = ScreenShapeDefaults::SafeArea(width, height, config.device.dpi);
  return config;
}

World& WorldFixture::NewWorld(WorldConfig config) {
  if (config.device.persistentDataPath.empty()) config.device.persistentDataPath = data_.String();
  if (config.device.rawDataPath.empty()) config.device.rawDataPath = (data_.Path() / "raw").string();
  // Destroys the old host before the new one is built, so two never coexist; references into the
  // old world end here.
  host_.reset();
  host_ = std::make_unique<HeadlessHost>(std::move(config));
  return host_->GetWorld();
}

void WorldFixture::LoadScene(const std::string& name, std::function<void(World&)> builder) {
  world().RegisterScene(name, std::move(builder));
  world().LoadSceneNow(name);
}

}  // namespace quillow::testing
