#pragma once
// Test fixture: a World on the headless host with its own temporary data folder, a scene built
// from a lambda, frames stepped at a fixed frame time and the captured log.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/host/headless/HeadlessHost.h"
#include "tests/support/TempFolder.h"

namespace quillow::testing {

class WorldFixture : public ::testing::Test {
 protected:
  WorldFixture();
  ~WorldFixture() override;
  // Ends the run before the test's own members go, so destroy callbacks can still reach them.
  void TearDown() override;

  // Replaces the world with a fresh run; the data folder stays unless a config names another.
  World& NewWorld(WorldConfig config = {});
  // Ends the run, its background work finished, with none after it until NewWorld: what a test
  // does before it clears the data folder, which that work may still be writing or removing in.
  void EndWorld() { host_.reset(); }
  WorldConfig DefaultConfig() const;
  // DefaultConfig on a device of that screen shape, with the shape's dpi and safe area.
  WorldConfig ScreenConfig(int width, int height) const;

  World& world() { return host_->GetWorld(); }
  HeadlessHost& host() { return *host_; }
  const TempFolder& dataFolder() const { return data_; }

  // Registers the builder under the name and loads it at once.
  void LoadScene(const std::string& name, std::function<void(World&)> builder);
  void StepFrames(int count) { host_->StepFrames(count); }
  void StepSeconds(double seconds) { host_->StepSeconds(seconds); }
  bool LogContains(const std::string& text) { return world().Log().Contains(text); }
  std::size_t LogCount(const std::string& text) { return world().Log().Count(text); }

 private:
  TempFolder data_;
  std::unique_ptr<HeadlessHost> host_;
};

}  // namespace quillow::testing
