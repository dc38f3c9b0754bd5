#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WorldFixture.h"

namespace quillow {
namespace {

WorldConfig ConfigIn(const testing::TempFolder& folder, const std::string& name) {
  WorldConfig config;
  config.device.persistentDataPath = (folder.Path() / name).string();
  config.device.rawDataPath = (folder.Path() / name / "raw").string();
  return config;
}

TEST(WorldCurrentTest, EndingWorldsInAnyOrderLeavesALiveWorldCurrent) {
  // Three runs side by side (a tool comparing runs, a test making a second run), ended in every
  // order, with and without the oldest made current by hand. The current world is never one that
  // has ended: the one made current stays so while it lives, otherwise the newest alive takes over.
  testing::TempFolder folder;
  std::array<int, 3> order{0, 1, 2};
  do {
    for (bool oldestMadeCurrent : {false, true}) {
      std::vector<std::unique_ptr<World>> worlds;
      for (int i = 0; i < 3; ++i) worlds.push_back(std::make_unique<World>(ConfigIn(folder, std::to_string(i))));
      if (oldestMadeCurrent) worlds[0]->MakeCurrent();
      World* expected = worlds[oldestMadeCurrent ? 0 : 2].get();
      std::string label = oldestMadeCurrent ? "oldest current, ended" : "ended";
      for (int index : order) {
        label += " " + std::to_string(index);
        const bool wasCurrent = worlds[index].get() == World::CurrentOrNull();
        worlds[index].reset();
        if (wasCurrent) {
          auto newest = std::find_if(worlds.rbegin(), worlds.rend(), [](const auto& w) { return w != nullptr; });
          expected = newest == worlds.rend() ? nullptr : newest->get();
        }
        EXPECT_EQ(World::CurrentOrNull(), expected) << label;
      }
    }
  } while (std::next_permutation(order.begin(), order.end()));
}

class BackgroundJobTest : public testing::WorldFixture {};

TEST_F(BackgroundJobTest, AJobThatFailsIsLoggedAndTheRunGoesOn) {
  std::atomic<bool> secondRan{false};
  world().RunInBackground([] { throw std::runtime_error("upload refused"); });
  world().RunInBackground([&] { secondRan = true; });
  ASSERT_TRUE(host().StepUntilRealTime([&] { return LogContains("upload refused") && secondRan; }));
  StepFrames(1);
  EXPECT_EQ(LogCount("upload refused"), 1u);
}

}  // namespace
}  // namespace quillow
