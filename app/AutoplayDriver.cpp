/*
 * Turns a script's pointer and key actions into InputManager changes, each followed by a stepped
 * frame so that the world meets them one at a time. Pointer actions first pass Touchable: a point
 * off the screen makes the whole action do nothing, without stepping a frame, and the first such
 * point becomes the failure text. The waiting calls go straight to the host.
 */
#include "app/AutoplayDriver.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/input/InputManager.h"
#include "platform/render/Camera.h"

namespace quillow::app {

void AutoplayDriver::StepFrames(int count) { host_.StepFrames(count); }

void AutoplayDriver::StepSeconds(double seconds) { host_.StepSeconds(seconds); }

bool AutoplayDriver::StepUntil(const std::function<bool()>& condition, int maxFrames) {
  return host_.StepUntil(condition, maxFrames);
}

bool AutoplayDriver::StepUntilRealTime(const std::function<bool()>& condition, double timeoutSeconds) {
  return host_.StepUntilRealTime(condition, timeoutSeconds);
}

bool AutoplayDriver::IsOnScreen(Vector2 screen) {
  const ScreenInfo& info = GetWorld().Screen();
  // The upper edges are excluded: at a width of 1280, x = 1279.5 is on the screen and 1280 is off.
  return std::isfinite(screen.x) && std::isfinite(screen.y) && screen.x >= 0 && screen.y >= 0 &&
         screen.x < static_cast<float>(info.Width()) && screen.y < static_cast<float>(info.Height());
}

bool AutoplayDriver::Touchable(Vector2 screen, const char* what) {
  if (IsOnScreen(screen)) return true;
  if (failure_.empty()) {
    const ScreenInfo& info = GetWorld().Screen();
    failure_ = fmt::format("{} at ({:.0f}, {:.0f}), off the {} x {} screen", what, screen.x, screen.y, info.Width(),
                           info.Height());
  }
  return false;
}

void AutoplayDriver::MoveMouse(Vector2 screen) {
  if (!Touchable(screen, "a pointer move")) return;
  GetWorld().Get<InputManager>().SetMousePosition(screen);
  StepFrames(1);
}

void AutoplayDriver::Click(Vector2 screen) {
  if (!Touchable(screen, "a click")) return;
  InputManager& input = GetWorld().Get<InputManager>();
  input.SetMousePosition(screen);
  StepFrames(1);  // the pointer arrives first, as a real mouse does
  input.SetMouseButton(0, true);
  StepFrames(1);
  input.SetMouseButton(0, false);
  StepFrames(1);
}

void AutoplayDriver::Drag(Vector2 from, Vector2 to, int frames) {
  // A straight drag between two points on the screen stays on it.
  if (!Touchable(from, "a drag's start") || !Touchable(to, "a drag's end")) return;
  InputManager& input = GetWorld().Get<InputManager>();
  input.SetMousePosition(from);
  StepFrames(1);
  input.SetMouseButton(0, true);
  StepFrames(1);
  // With 0 or fewer frames the loop would not run and the release would happen at the start point;
  // one frame jumps straight to the end.
  frames = frames < 1 ? 1 : frames;
  for (int i = 1; i <= frames; ++i) {
    // Runs from 1/frames to exactly 1. Over 12 frames from x = 100 to 220 the pointer moves 10
    // pixels a frame and stands at 130 after the third.
    const float t = static_cast<float>(i) / static_cast<float>(frames);
    input.SetMousePosition(from + (to - from) * t);
    StepFrames(1);
  }
  input.SetMouseButton(0, false);
  StepFrames(1);
}

void AutoplayDriver::PressKey(const std::string& key) {
  GetWorld().Get<InputManager>().SetKey(key, true);
  StepFrames(1);
}

void AutoplayDriver::ReleaseKey(const std::string& key) {
  GetWorld().Get<InputManager>().SetKey(key, false);
  StepFrames(1);
}

void AutoplayDriver::TapKey(const std::string& key) {
  PressKey(key);
  ReleaseKey(key);
}

// Keeps x and y of the projected point and drops its depth. ClickWorld hands the result to Click,
// where Touchable refuses a point outside the screen.
Vector2 AutoplayDriver::ScreenOf(const Vector3& world) {
  Camera* camera = Camera::Main(GetWorld());
  if (!camera) return {0, 0};
  const Vector3 s = camera->WorldToScreenPoint(world);
  return {s.x, s.y};
}

}  // namespace quillow::app
