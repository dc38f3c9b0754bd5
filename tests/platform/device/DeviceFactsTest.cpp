/*
 * Checks that a World reports facts about the Linux machine it runs on, keeps them for the run,
 * and gives back a test's own set once SetFacts has been called.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include "platform/core/World.h"

namespace quillow {
namespace {

TEST(DeviceFactsTest, ReadFromThisMachineOnceAndReplaceableByTests) {
  World world;
  const DeviceFacts& facts = world.System().Facts();
  for (const std::string* field : {&facts.deviceModel, &facts.operatingSystem, &facts.processorType,
                                   &facts.graphicsDeviceName, &facts.graphicsDeviceVersion, &facts.userName})
    EXPECT_FALSE(field->empty());
  EXPECT_GT(facts.systemMemorySize, 0) << "MemTotal of /proc/meminfo, in MB";
  EXPECT_NE(facts.operatingSystem.find("Linux"), std::string::npos) << facts.operatingSystem;
  // Compares addresses, so facts read anew into another object would fail even with equal values.
  EXPECT_EQ(&world.System().Facts(), &facts) << "kept for the run";

  DeviceFacts mine;
  mine.deviceModel = "Test Phone";
  world.System().SetFacts(mine);
  EXPECT_EQ(world.System().Facts().deviceModel, "Test Phone");
}

}  // namespace
}  // namespace quillow
