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
  // The window's size on the desktop (0: the world's screen size), made smaller to fit the
  // desktop when it is larger, keeping its shape. The game's screen is the window's size in
  // pixels from then on: the frame is drawn at that size (sharp on a high-dpi display) and a
  // resized window, or one turned from landscape to portrait, lays the game out again at once.
  int windowWidth = 0;
  int windowHeight = 0;
  // Stop after this many seconds (0: run until the window is closed).
  double seconds = 0;
  // Write the last frame as PNG when the host stops, at the game's own resolution (empty: none).
  std::string screenshotPath;
  // Asked after every frame: true stops the host as closing the window does (the game asked to
  // quit). Empty: never.
  std::function<bool()> stopWhen;
  // Use SDL's dummy video driver instead of a real display (tests without X).
  bool hidden = false;
  // Play the world's mix on the sound card (a machine without one plays on, silent, with a
  // warning in the log).
  bool sound = true;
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

  // What the player does to the window, for tests: a new size (in the desktop's units), and
  // full screen on or off (F11 or alt+enter in the window).
  void ResizeWindow(int width, int height);
  void SetFullscreen(bool on);
  bool IsFullscreen() const;
  // The window's size on the desktop and in pixels (they differ on a high-dpi display).
  Vector2 WindowSize() const;
  Vector2 PixelSize() const;

  // Raised when a game controller is plugged in (joystick number from 1) and taken out.
  Event<int, const std::string&> GamepadConnected;
  Event<int> GamepadDisconnected;

 private:
  struct Sdl;
  void PumpEvents(bool& quit);
  void OpenSound();
  // Gives the game's screen the window's size in pixels (and the safe area of that shape).
  void FollowWindowSize();
  void Present();
  bool WriteScreenshot(const std::string& path);

  World& world_;
  WindowHostOptions options_;
  std::unique_ptr<Sdl> sdl_;
  std::string error_;
  // A phone's safe area as parts of its screen, upright and lying (empty: the whole screen).
  Rect portraitSafe_{};
  Rect landscapeSafe_{};
};

}  // namespace quillow
