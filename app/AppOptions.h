#pragma once
// The quillow program's command line: its commands, each command's options, and the help.
// Every command and option is declared once, in DefineCommandLine (AppOptions.cpp); see
// app/README.md for how to add one.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/device/DeviceConfig.h"

namespace quillow::app {

// The screen sizes --screen accepts, per side in pixels.
constexpr int MIN_SCREEN_SIDE = 64;
constexpr int MAX_SCREEN_SIDE = quillow::MAX_SCREEN_SIDE;

struct AppOptions {
  // "scenes", "autoplay", "play", "replay", "achievements"; "help" (helpTopic: the command it
  // is asked for, or "" for the whole program) and "version" when those were asked for.
  std::string command;
  std::string helpTopic;
  std::vector<std::string> scenes;
  std::string snapshotsDir;
  bool log = false;
  // The device has no connection: Play Games sign-in fails, achievement requests wait.
  bool offline = false;
  // Made absolute when read, so the run names one folder wherever it goes on.
  std::string dataDir;
  // autoplay and replay: keep the temporary data folder they made (removed at the end otherwise).
  bool keepData = false;
  std::optional<TargetPlatform> platform;
  std::optional<SystemLanguage> language;
  std::uint64_t seed = 1;
  int screenWidth = 1280;
  int screenHeight = 720;
  // --dpi; unset: the default of the screen's shape (ScreenShapeDefaults).
  std::optional<float> dpi;
  // play only: stop after this many seconds and write a screenshot of the window.
  double seconds = 0;
  std::string screenshot;
  // autoplay and play: write a recording of the run to this file.
  std::string record;
  // autoplay, play and replay: also write the mixed sound to this WAV file.
  std::string audio;
  // No sound: play opens no sound device; a WAV asked for holds silence.
  bool mute = false;
  // replay only: the recording to play, and the frame to stop after (0: the last).
  std::string replayFile;
  std::int64_t until = 0;
  // serve only: the port on 127.0.0.1 (0: any free one) and the folder of the browser build.
  int port = 8080;
  std::string pageDir = "build/web";
};

// Parses the arguments (without the program name). On an error, returns nothing and says why in
// one short line (without the "quillow: " in front).
std::optional<AppOptions> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
// The help of the whole program (command "") or of one command; empty for an unknown command.
std::string HelpText(const std::string& command = "");

// The world configuration the options ask for, with this data folder.
WorldConfig MakeWorldConfig(const AppOptions& options, const std::string& dataFolder);

}  // namespace quillow::app
