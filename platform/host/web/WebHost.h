#pragma once
// Shows a World in a browser canvas: each animation frame steps the world by the real time gone
// by and draws the compositor's frame into the canvas; the canvas follows the page's size and
// device-pixel ratio (the world's screen is the canvas's size in device pixels); the mouse,
// touches, keyboard and the Gamepad API feed the input manager. Only in the browser build.
#include <map>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/World.h"
#include "platform/input/Touch.h"

namespace quillow {

class WebHost {
 public:
  // canvasSelector: a CSS selector of the page's canvas, such as "#quillow".
  WebHost(World& world, std::string canvasSelector);
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;

  // Hooks up the page's events and starts the animation-frame loop; returns at once.
  void Start();
  World& GetWorld() { return world_; }
  long long FramesDrawn() const { return framesDrawn_; }
  // Milliseconds the last frame's own work took (step, compose and drawing into the canvas).
  double LastFrameWorkMs() const { return lastWorkMs_; }

  // Raised when a gamepad is plugged in (joystick number from 1) and taken out.
  Event<int, const std::string&> GamepadConnected;
  Event<int> GamepadDisconnected;

  // Called by the page's event handlers (the browser hands them CSS pixels, top-left origin).
  void OnMouseMove(double x, double y);
  void OnMouseButton(int button, bool down, double x, double y);
  void OnWheel(double dx, double dy);
  void OnTouch(int identifier, int phase, double x, double y);
  void OnKey(const std::string& code, const std::string& key, bool down, bool repeat, bool withModifier);
  void OnBlur();
  void OnFrame(double timestampMs);

 private:
  void FollowCanvasSize();
  void PollGamepads();
  void Present();
  Vector2 ToScreen(double cssX, double cssY) const;

  World& world_;
  std::string canvas_;
  double cssWidth_ = 1;
  double cssHeight_ = 1;
  double lastTimestamp_ = -1;
  long long framesDrawn_ = 0;
  double lastWorkMs_ = 0;
  // Browser touch identifier -> our finger number.
  std::map<int, int> fingers_;
  std::map<int, Touch> touches_;
  // Gamepad API index -> our joystick number (from 1), and the names by number.
  std::map<int, int> pads_;
  std::vector<std::string> padNames_;
  std::vector<std::uint8_t> rows_;
};

}  // namespace quillow
