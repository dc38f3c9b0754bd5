#include "app/AppOptions.h"

#include <charconv>
#include <cmath>
#include <string>

namespace quillow::app {

const char* UsageText() {
  return "usage: quillow [options] COMMAND\n"
         "\n"
         "commands:\n"
         "  scenes                      list the built-in scenes\n"
         "  autoplay [SCENE...]         play scenes headless through input, as a player would;\n"
         "                              exits non-zero if a scene is not solved\n"
         "      --snapshots DIR         write PNG snapshots at the start and end of each scene\n"
         "      --log                   print the engine log\n"
         "      --record FILE           record the run's input (also for play); ends with its digest\n"
         "  play SCENE                  play a scene in a window (mouse, keyboard, touch, gamepads)\n"
         "      --seconds S             close the window after S seconds\n"
         "      --screenshot FILE       write the window's last frame as PNG\n"
         "  replay FILE                 play a recording headless; the last line is its digest\n"
         "      --snapshots DIR         write PNG snapshots at the start and end of each run\n"
         "      --until FRAME           stop after this frame of the recording\n"
         "                              (seed, screen, platform and language come from the recording)\n"
         "  --audio FILE                autoplay, play, replay: write the mixed sound as a WAV file\n"
         "                              (48 kHz stereo float; a replay writes the same samples)\n"
         "  --mute                      no sound (play opens no sound device)\n"
         "  achievements                list the 24 achievements and their state in the local\n"
         "                              Play Games store of the data folder\n"
         "\n"
         "options:\n"
         "  --data-dir DIR              persistent data folder (saves); default for autoplay: a\n"
         "                              temporary folder; for play: $QUILLOW_DATA_DIR or\n"
         "                              $XDG_DATA_HOME/quillow\n"
         "  --platform NAME             Android (default), iOS, tvOS, macOS, Xbox, Switch, Amazon, Desktop\n"
         "  --language NAME             the device's system language (English, German, ...), with its\n"
         "                              culture (ko-KR for Korean) and language list\n"
         "  --seed N                    random seed (default 1)\n"
         "  --screen WxH                screen size in pixels, each side 64 to 8192 (default 1280x720)\n"
         "  --offline                   the device has no connection (achievement sign-in fails)\n"
         "  --help                      this text\n";
}

namespace {
bool ParseUnsigned(const std::string& text, std::uint64_t& out) {
  const auto* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

// A finite number above zero, the whole text and nothing else ("2abc", "-1", "nan", "inf" are not).
bool ParsePositiveSeconds(const std::string& text, double& out) {
  const auto* end = text.data() + text.size();
  double value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || !std::isfinite(value) || value <= 0) return false;
  out = value;
  return true;
}

bool ParseScreen(const std::string& text, int& w, int& h) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  std::uint64_t a = 0;
  std::uint64_t b = 0;
  if (!ParseUnsigned(text.substr(0, x), a) || !ParseUnsigned(text.substr(x + 1), b)) return false;
  if (a < MIN_SCREEN_SIDE || b < MIN_SCREEN_SIDE || a > MAX_SCREEN_SIDE || b > MAX_SCREEN_SIDE) return false;
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}
}  // namespace

std::optional<AppOptions> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
  AppOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto value = [&](const char* flag) -> const std::string* {
      if (i + 1 >= args.size()) {
        error = std::string(flag) + " needs a value";
        return nullptr;
      }
      return &args[++i];
    };
    if (a == "--help" || a == "-h") {
      o.command = "help";
      return o;
    } else if (a == "--log") {
      o.log = true;
    } else if (a == "--offline") {
      o.offline = true;
    } else if (a == "--mute") {
      o.mute = true;
    } else if (a == "--audio") {
      const auto* v = value("--audio");
      if (!v) return std::nullopt;
      o.audio = *v;
    } else if (a == "--snapshots") {
      const auto* v = value("--snapshots");
      if (!v) return std::nullopt;
      o.snapshotsDir = *v;
    } else if (a == "--data-dir") {
      const auto* v = value("--data-dir");
      if (!v) return std::nullopt;
      o.dataDir = *v;
    } else if (a == "--platform") {
      const auto* v = value("--platform");
      if (!v) return std::nullopt;
      o.platform = ParseTargetPlatform(*v);
      if (!o.platform) {
        error = "unknown platform '" + *v + "'";
        return std::nullopt;
      }
    } else if (a == "--language") {
      const auto* v = value("--language");
      if (!v) return std::nullopt;
      o.language = ParseSystemLanguage(*v);
      if (!o.language) {
        error = "unknown language '" + *v + "'";
        return std::nullopt;
      }
    } else if (a == "--seed") {
      const auto* v = value("--seed");
      if (!v) return std::nullopt;
      if (!ParseUnsigned(*v, o.seed)) {
        error = "--seed needs a whole number";
        return std::nullopt;
      }
    } else if (a == "--screen") {
      const auto* v = value("--screen");
      if (!v) return std::nullopt;
      if (!ParseScreen(*v, o.screenWidth, o.screenHeight)) {
        error = "--screen needs WxH with each side from " + std::to_string(MIN_SCREEN_SIDE) + " to " +
                std::to_string(MAX_SCREEN_SIDE) + " pixels, such as 1280x720";
        return std::nullopt;
      }
    } else if (a == "--seconds") {
      const auto* v = value("--seconds");
      if (!v) return std::nullopt;
      if (!ParsePositiveSeconds(*v, o.seconds)) {
        error = "--seconds needs a number of seconds above 0, such as 2 or 0.5";
        return std::nullopt;
      }
    } else if (a == "--screenshot") {
      const auto* v = value("--screenshot");
      if (!v) return std::nullopt;
      o.screenshot = *v;
    } else if (a == "--record") {
      const auto* v = value("--record");
      if (!v) return std::nullopt;
      o.record = *v;
    } else if (a == "--until") {
      const auto* v = value("--until");
      if (!v) return std::nullopt;
      std::uint64_t frame = 0;
      if (!ParseUnsigned(*v, frame) || frame < 1 || frame > static_cast<std::uint64_t>(INT64_MAX)) {
        error = "--until needs a frame number from 1";
        return std::nullopt;
      }
      o.until = static_cast<std::int64_t>(frame);
    } else if (a.rfind("--", 0) == 0) {
      error = "unknown option " + a;
      return std::nullopt;
    } else if (o.command.empty()) {
      o.command = a;
    } else {
      o.scenes.push_back(a);
    }
  }
  if (o.command.empty()) o.command = "help";
  if (o.command != "help" && o.command != "scenes" && o.command != "autoplay" && o.command != "play" &&
      o.command != "replay" && o.command != "achievements") {
    error = "unknown command '" + o.command + "'";
    return std::nullopt;
  }
  if (o.command == "play" && o.scenes.size() != 1) {
    error = "play needs one scene";
    return std::nullopt;
  }
  if (o.command == "replay") {
    if (o.scenes.size() != 1) {
      error = "replay needs one recording file";
      return std::nullopt;
    }
    o.replayFile = o.scenes.front();
    o.scenes.clear();
  }
  return o;
}

WorldConfig MakeWorldConfig(const AppOptions& options, const std::string& dataFolder) {
  WorldConfig config;
  config.seed = options.seed;
  config.echoLog = options.log;
  config.device.screenWidth = options.screenWidth;
  config.device.screenHeight = options.screenHeight;
  config.device.persistentDataPath = dataFolder;
  config.device.internetReachable = !options.offline;
  if (options.platform) config.device.platform = *options.platform;
  if (options.language) {
    // A device set to a language also runs in its culture and lists it first.
    config.device.systemLanguage = *options.language;
    config.device.cultureName = CultureNameFor(*options.language);
    config.device.systemLanguages = SystemLanguageListFor(*options.language);
  }
  return config;
}

}  // namespace quillow::app
