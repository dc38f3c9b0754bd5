#pragma once
// Shows a World in an SDL2 window: the compositor's frame is drawn every frame, and the mouse,
// keyboard, touches and game controllers feed the input manager. Frames advance in real time.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/World.h"

namespace quillow {

struct WindowHostOptions {
  std::string title = "Quillow";
  // The window's size on the desktop; the world's screen size is what the game sees and is
  // scaled into the window.
  int windowWidth = 960;
  int windowHeight = 540;
  // Stop after this many seconds (0: run until the window is closed).
  double seconds = 0;
  // Write the window's last frame as PNG when the host stops (empty: none).
  std::string screenshotPath;
  // Asked after every frame: true stops the host as closing the window does (the game asked to
  // quit). Empty: never.
  std::function<bool()> stopWhen;
  // Use SDL's dummy video driver instead of a real display (tests without X).
  bool hidden = false;
};

class WindowHost {
 public:
  WindowHost(World& world, WindowHostOptions options);
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;
  ~WindowHost();

  // False (with the reason in Error()) when SDL cannot open a window here.
  bool Open();
  // Runs until the window is closed or the time is up; returns 0 on a clean stop, 1 (with the
  // reason in Error()) when the screenshot asked for could not be written.
  int Run();
  const std::string& Error() const { return error_; }

  // Raised when a game controller is plugged in (joystick number from 1) and taken out.
  Event<int, const std::string&> GamepadConnected;
  Event<int> GamepadDisconnected;

 private:
  struct Sdl;
  void PumpEvents(bool& quit);
  void Present();
  bool WriteScreenshot(const std::string& path);

  World& world_;
  WindowHostOptions options_;
  std::unique_ptr<Sdl> sdl_;
  std::string error_;
};

}  // namespace quillow
