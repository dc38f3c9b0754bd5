// The autoplay driver touches only what a player could: a click, a drag or a pointer move at a
// point off the screen presses nothing and fails the run with where it was.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "app/AutoplayDriver.h"
#include "platform/host/headless/HeadlessHost.h"
#include "platform/input/InputManager.h"

namespace quillow::app {
namespace {

TEST(AutoplayDriverTest, APointOffTheScreenPressesNothingAndIsTheRunsFailure) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* what;
    Vector2 point;
  };
  const Case cases[] = {{"left of it", {-1, 100}},
                        {"right of it", {1280, 100}},
                        {"under it", {100, -0.5f}},
                        {"above it", {100, 720}},
                        {"not a number", {nan, 10}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorldConfig config;
    config.device.screenWidth = 1280;
    config.device.screenHeight = 720;
    HeadlessHost host(config);
    AutoplayDriver driver(host);
    int presses = 0;
    host.StepFrames(1);
    driver.Click(c.point);
    presses += host.GetWorld().Get<InputManager>().GetMouseButton(0) ? 1 : 0;
    EXPECT_EQ(presses, 0);
    EXPECT_NE(driver.Failure().find("a click at"), std::string::npos) << driver.Failure();
    EXPECT_NE(driver.Failure().find("off the 1280 x 720 screen"), std::string::npos) << driver.Failure();
    // The first point off the screen is the one the failure names.
    driver.Drag({10, 10}, {-50, 10});
    EXPECT_EQ(driver.Failure().find("drag"), std::string::npos);
  }
}

TEST(AutoplayDriverTest, PointsOnTheScreenAreTouchedAndLeaveNoFailure) {
  WorldConfig config;
  config.device.screenWidth = 1080;
  config.device.screenHeight = 2340;
  HeadlessHost host(config);
  AutoplayDriver driver(host);
  driver.Click({0, 0});
  driver.Click({1079.5f, 2339.5f});
  driver.Drag({10, 10}, {1000, 2300});
  driver.MoveMouse({540, 1170});
  EXPECT_EQ(driver.Failure(), "");
  EXPECT_EQ(host.GetWorld().Get<InputManager>().MousePosition().x, 540);
}

TEST(AutoplayDriverTest, ADragThatEndsOffTheScreenIsNotMade) {
  WorldConfig config;
  HeadlessHost host(config);
  AutoplayDriver driver(host);
  const auto frames = host.GetWorld().Clock().FrameCount();
  driver.Drag({10, 10}, {10, 5000});
  EXPECT_EQ(host.GetWorld().Clock().FrameCount(), frames) << "no frame of a drag was played";
  EXPECT_NE(driver.Failure().find("a drag's end"), std::string::npos);
}

}  // namespace
}  // namespace quillow::app
