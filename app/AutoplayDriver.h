#pragma once
// Plays a scene the way a player would: only through input (mouse moves, clicks and drags at
// screen positions) with frames in between. Autoplay scripts use it.
#include <functional>
#include <string>

#include "platform/core/World.h"
#include "platform/host/headless/HeadlessHost.h"

namespace quillow::app {

class AutoplayDriver {
 public:
  explicit AutoplayDriver(HeadlessHost& host) : host_(host) {}

  World& GetWorld() { return host_.GetWorld(); }
  void StepFrames(int count);
  void StepSeconds(double seconds);
  // Steps until the condition holds, at most maxFrames; true if it held.
  bool StepUntil(const std::function<bool()>& condition, int maxFrames);
  // For work that finishes in wall-clock time (a web request to a local server): steps frames
  // until the condition holds or the timeout has passed; true if it held.
  bool StepUntilRealTime(const std::function<bool()>& condition, double timeoutSeconds);

  // Screen pixels, origin at the bottom left. Only points on the screen can be touched: a point
  // off it (or not a number) is not pressed; the driver keeps the first such point as its
  // failure and the run counts the scene as not solved.
  void MoveMouse(Vector2 screen);
  void Click(Vector2 screen);
  // Presses at one point, moves to the other over some frames, releases there.
  void Drag(Vector2 from, Vector2 to, int frames = 12);
  // Keys by the engine's names ("escape", "left shift", "b"): held from this frame on, let go,
  // or pressed for one frame and let go in the next.
  void PressKey(const std::string& key);
  void ReleaseKey(const std::string& key);
  void TapKey(const std::string& key);
  // Text typed on the keyboard, handed to the selected input field the way the window's text
  // input is (and recorded with the frame).
  void TypeText(const std::string& text) { host_.TypeText(text); }
  // A world position as the main camera shows it on screen.
  Vector2 ScreenOf(const Vector3& world);
  void ClickWorld(const Vector3& world) { Click(ScreenOf(world)); }

  // Whether a point lies on the screen (the pixel grid 0..width, 0..height).
  bool IsOnScreen(Vector2 screen);
  // Empty while every point asked for was on the screen.
  const std::string& Failure() const { return failure_; }

  // Asks for a snapshot of the frame now (written only when snapshots were asked for).
  void Snapshot(const std::string& label) {
    if (onSnapshot) onSnapshot(label);
  }
  std::function<void(const std::string&)> onSnapshot;

 private:
  // False (and the failure kept) for a point off the screen.
  bool Touchable(Vector2 screen, const char* what);

  HeadlessHost& host_;
  std::string failure_;
};

}  // namespace quillow::app
