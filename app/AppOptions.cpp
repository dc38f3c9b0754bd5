/*
 * Turns the argument list into an AppOptions or a one-line error. Parser declares the commands and
 * options on CLI11 with their targets bound to the caller's AppOptions, so parsing fills the
 * fields directly and that object must outlive the parser. ParseCommandLine then sorts out help,
 * version and left-over arguments itself, and HelpText builds a parser of its own just to read the
 * declarations. MakeWorldConfig is the later step: it turns finished options and a data folder
 * chosen by the caller into a WorldConfig.
 */
#include "app/AppOptions.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>

#include "app/LanguageNames.h"
#include "platform/device/ScreenShapeDefaults.h"

namespace quillow::app {

namespace {

// Takes the whole text as decimal digits. from_chars skips no blanks and accepts no sign here, so
// "", " 5", "+5" and "-1" fail, as does a number too large for 64 bits. out can change even on
// false: "12abc" leaves 12 there, so use it only after true.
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

// A finite number from 0 to 2000, the whole text.
bool ParseDpi(const std::string& text, float& out) {
  const auto* end = text.data() + text.size();
  double value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars reads "nan" as a valid double, and NaN is neither below 0 nor above 2000, so the
  // range test alone would let it through.
  if (ec != std::errc() || ptr != end || !std::isfinite(value) || value < 0 || value > 2000) return false;
  out = static_cast<float>(value);
  return true;
}

// Splits at the first x: "1280x720" gives 1280 and 720, while "1280x720x2" fails because "720x2"
// is not all digits. w and h are set together or not at all.
bool ParseScreen(const std::string& text, int& w, int& h) {
  const auto x = text.find('x');
  if (x == std::string::npos) return false;
  std::uint64_t a = 0;
  std::uint64_t b = 0;
  if (!ParseUnsigned(text.substr(0, x), a) || !ParseUnsigned(text.substr(x + 1), b)) return false;
  // Compared as 64-bit values before the narrowing to int; cast first, 4294967360 could turn into
  // 64 and pass.
  if (a < MIN_SCREEN_SIDE || b < MIN_SCREEN_SIDE || a > MAX_SCREEN_SIDE || b > MAX_SCREEN_SIDE) return false;
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}

// Declares commands and their options on CLI11. An option is declared once with the commands
// that take it; a command given an option it does not take refuses it.
class CommandLine {
 public:
  using Commands = std::initializer_list<const char*>;
  // Reads an option's value into the options; returns "" or the refusal, one line.
  using Reader = std::function<std::string(const std::string& value)>;

  explicit CommandLine(CLI::App& app) : app_(app) {}

  // Must run before an option names this command, since At looks it up with map::at, which throws
  // std::out_of_range for a name not yet declared.
  CLI::App& Command(const char* name, const char* summary) {
    CLI::App* command = app_.add_subcommand(name, summary);
    commands_[name] = command;
    return *command;
  }

  void Flag(const char* name, const char* help, Commands commands, bool& target) {
    for (const char* c : commands) At(c).add_flag(name, target, help);
  }

  void Text(const char* name, const char* valueName, const char* help, Commands commands, std::string& target) {
    for (const char* c : commands) At(c).add_option(name, target, help)->type_name(valueName);
  }

  // The callback holds its own copy of read, because CLI11 calls it during parsing, after this
  // call has returned. A refusal travels as a CLI::ValidationError to ParseCommandLine, which puts
  // the command in front: "serve --port 70000" ends as "serve: --port needs a port number from 0
  // to 65535".
  void Value(const char* name, const char* valueName, const char* help, Commands commands, Reader read) {
    for (const char* c : commands) {
      At(c)
          .add_option_function<std::string>(
              name,
              [read](const std::string& value) {
                if (std::string refusal = read(value); !refusal.empty()) throw CLI::ValidationError(refusal);
              },
              help)
          ->type_name(valueName);
    }
  }

 private:
  CLI::App& At(const char* command) { return *commands_.at(command); }

  CLI::App& app_;
  std::map<std::string, CLI::App*> commands_;
};

// Every command and every option of the program, each once. To give a command a new option, add
// its field to AppOptions and one line here naming the commands that take it.
void DefineCommandLine(CLI::App& app, CommandLine& line, AppOptions& o) {
  app.add_flag("--version")->description("print the program's version");

  line.Command("scenes", "list the built-in scenes");
  line.Command("autoplay",
               "play scenes headless through input, as a player would; exits non-zero if a scene is "
               "not solved")
      .add_option("SCENE", o.scenes, "the scenes to play (default: all, see quillow scenes)");
  // Reading through a std::string makes CLI11 expect a single scene, stored as a one-entry list;
  // autoplay above binds the vector itself and so accepts several. Without SCENE the list stays
  // empty, which stands for the whole game here.
  line.Command("play", "play the game, or one scene, in a window (mouse, keyboard, touch, gamepads)")
      .add_option_function<std::string>(
          "SCENE", [&o](const std::string& scene) { o.scenes = {scene}; }, "the scene to play (default: the game)");
  line.Command("replay",
               "play a recording headless; the last line is its digest (seed, screen, platform and "
               "language come from the recording)")
      .add_option("FILE", o.replayFile, "the recording (.qrec)")
      ->required();
  line.Command("achievements",
               "list the 24 achievements and their state in the local Play Games store of the "
               "data folder");
  line.Command("serve",
               "serve the browser build's page on 127.0.0.1 and send its bug reports on to Trello (the "
               "fake one on this machine without credentials)");
  line.Command("help", "the help of the program or of one command")
      .add_option("COMMAND", o.helpTopic, "the command to explain");

  // The device and the run, for the commands that start the game.
  line.Text("--data-dir", "DIR",
            "persistent data folder (saves); default: $QUILLOW_DATA_DIR, else $XDG_DATA_HOME/quillow "
            "(autoplay without either: a fresh temporary folder)",
            {"autoplay", "play", "achievements", "serve"}, o.dataDir);
  line.Value("--platform", "NAME", "Android (default), iOS, tvOS, macOS, Xbox, Switch, Amazon, Desktop",
             {"autoplay", "play"}, [&o](const std::string& v) -> std::string {
               o.platform = ParseTargetPlatform(v);
               return o.platform ? "" : "unknown platform '" + v + "'";
             });
  line.Value("--language", "NAME",
             "the device's system language, with its culture and language list: English name, own name or code "
             "in any case (japanese, 日本語, ja, ja-JP)",
             {"autoplay", "play"}, [&o](const std::string& v) -> std::string {
               o.language = LanguageFromName(v);
               return o.language ? "" : "unknown language '" + v + "' (takes " + AcceptedLanguageNames() + ")";
             });
  line.Value("--seed", "N", "random seed (default 1)", {"autoplay", "play"},
             [&o](const std::string& v) { return ParseUnsigned(v, o.seed) ? "" : "--seed needs a whole number"; });
  line.Value("--screen", "WxH", "screen size in pixels, each side 64 to 8192 (default 1280x720)", {"autoplay", "play"},
             [&o](const std::string& v) -> std::string {
               if (ParseScreen(v, o.screenWidth, o.screenHeight)) return "";
               return "--screen needs WxH with each side from " + std::to_string(MIN_SCREEN_SIDE) + " to " +
                      std::to_string(MAX_SCREEN_SIDE) + " pixels, such as 1280x720";
             });
  line.Value("--dpi", "N",
             "the screen's dots per inch, 0 to 2000 (default by the screen's shape: 400 for phones, 264 for 4:3 "
             "tablets, 216 for 16:10, 0 for a 4K TV as its box reports, else 160)",
             {"autoplay", "play"}, [&o](const std::string& v) -> std::string {
               // Read into a local first because o.dpi must stay unset unless --dpi was given;
               // MakeWorldConfig falls back to the screen's shape only for an unset value.
               float dpi = 0;
               if (!ParseDpi(v, dpi)) return "--dpi needs a number from 0 to 2000, such as 400";
               o.dpi = dpi;
               return "";
             });
  line.Flag("--offline", "the device has no connection (achievement sign-in fails)", {"autoplay", "play"}, o.offline);
  line.Flag("--log", "print the engine log", {"autoplay", "play", "replay"}, o.log);
  line.Flag("--keep-data", "keep the temporary data folder the run made (it is removed at the end otherwise)",
            {"autoplay", "replay"}, o.keepData);

  // What a run writes.
  line.Text("--snapshots", "DIR", "write PNG snapshots at the start and end of each scene", {"autoplay", "replay"},
            o.snapshotsDir);
  line.Text("--record", "FILE", "record the run's input; the output ends with its digest", {"autoplay", "play"},
            o.record);
  line.Value("--seconds", "S", "close the window after S seconds", {"play"}, [&o](const std::string& v) {
    return ParsePositiveSeconds(v, o.seconds) ? "" : "--seconds needs a number of seconds above 0, such as 2 or 0.5";
  });
  line.Text("--screenshot", "FILE", "write the window's last frame as PNG", {"play"}, o.screenshot);
  line.Text("--audio", "FILE",
            "also write the mixed sound as a WAV file (48 kHz stereo float; a replay writes the "
            "same samples as the run it was recorded from)",
            {"autoplay", "play", "replay"}, o.audio);
  line.Flag("--mute", "no sound: play opens no sound device, a WAV asked for holds silence",
            {"autoplay", "play", "replay"}, o.mute);
  line.Value("--until", "FRAME", "stop after this frame of the recording", {"replay"}, [&o](const std::string& v) {
    std::uint64_t frame = 0;
    // 0 is refused because until uses it for "play to the last frame", and values above INT64_MAX
    // because the field is signed: 9223372036854775808 passes the unsigned parse but does not fit
    // the cast.
    if (!ParseUnsigned(v, frame) || frame < 1 || frame > static_cast<std::uint64_t>(INT64_MAX))
      return "--until needs a frame number from 1";
    o.until = static_cast<std::int64_t>(frame);
    return "";
  });
  line.Value("--port", "N", "the port on 127.0.0.1 (default 8080, 0: any free one)", {"serve"},
             [&o](const std::string& v) -> std::string {
               std::uint64_t port = 0;
               if (!ParseUnsigned(v, port) || port > 65535) return "--port needs a port number from 0 to 65535";
               o.port = static_cast<int>(port);
               return "";
             });
  line.Text("--dir", "DIR", "the folder of the browser build (default build/web)", {"serve"}, o.pageDir);
}

// The parser with every command and option declared, reading into o.
struct Parser {
  // Declared before line, which keeps a reference to it; members are built in this order.
  CLI::App app{"quillow: the game's built-in scenes, headless with snapshots or in a window", "quillow"};
  CommandLine line{app};

  explicit Parser(AppOptions& o) {
    // Left-over arguments are refused below with their command's name, not by CLI11's message.
    app.allow_extras();
    // One command: "quillow help autoplay" asks for autoplay's help, it does not run autoplay.
    app.require_subcommand(0, 1);
    // Has to follow allow_extras: a CLI11 subcommand copies that setting from its parent when it
    // is created. Declared earlier, the commands would reject left-over arguments themselves and
    // ParseCommandLine could not word the refusal.
    DefineCommandLine(app, line, o);
    app.footer("Run quillow help COMMAND for a command's options.");
  }
};

// CLI11's message in one line, and in our words where its own are cryptic.
std::string OneLine(const CLI::ParseError& e) {
  std::string text = e.what();
  if (const auto newline = text.find('\n'); newline != std::string::npos) text.resize(newline);
  // The option's name is the text before the first colon. The word "missing" in CLI11's message
  // tells a value left out from a repeated option, so a message that starts with "--seed:" and
  // contains it becomes "--seed needs a value".
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&e) != nullptr) {
    const std::string option = text.substr(0, text.find(':'));
    return option + (text.find("missing") != std::string::npos ? " needs a value" : " is given more than once");
  }
  return text;
}

}  // namespace

std::optional<AppOptions> ParseCommandLine(const std::vector<std::string>& args, std::string& error) {
  AppOptions o;
  Parser parser(o);
  CLI::App& app = parser.app;
  // CLI11 takes the arguments last to first.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  // CallForHelp derives from ParseError, so its handler has to come first; otherwise --help would
  // be reported as an error. "play --help" comes back as command help with topic play, the same as
  // "help play".
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    o.command = "help";
    const auto chosen = app.get_subcommands();
    if (!chosen.empty()) o.helpTopic = chosen.front()->get_name();
    return o;
  } catch (const CLI::ParseError& e) {
    const auto chosen = app.get_subcommands();
    error = (chosen.empty() ? "" : chosen.front()->get_name() + ": ") + OneLine(e);
    return std::nullopt;
  }
  // Looked at before the command checks, because --version is valid with no command at all and
  // would otherwise end as "no command given".
  if (app.get_option("--version")->count() > 0) {
    o.command = "version";
    return o;
  }
  const auto chosen = app.get_subcommands();
  // Here remaining() holds what the program level could not place. A leading dash marks an option
  // put before its command, as in "--mute play"; other text is reported as an unknown command.
  if (const auto left = app.remaining(); chosen.empty() || !left.empty()) {
    error = left.empty()                      ? "no command given"
            : left.front().rfind("-", 0) == 0 ? "unknown option " + left.front() + " (options follow the command)"
                                              : "unknown command '" + left.front() + "'";
    return std::nullopt;
  }
  CLI::App& command = *chosen.front();
  o.command = command.get_name();
  // These are the arguments the chosen command did not recognise: "scenes --mute" is refused with
  // "scenes does not take the option --mute".
  if (const auto left = command.remaining(); !left.empty()) {
    error = o.command + " does not take " + (left.front().rfind("-", 0) == 0 ? "the option " : "") + left.front();
    return std::nullopt;
  }
  // An empty dataDir stays empty, since that is how later code tells that no folder was named. Run
  // from /work, "./a/../saves" becomes "/work/saves"; if the absolute path cannot be found, the
  // text stays as typed.
  if (!o.dataDir.empty()) {
    std::error_code ec;
    const auto absolute = std::filesystem::absolute(o.dataDir, ec);
    if (!ec) o.dataDir = absolute.lexically_normal().string();
  }
  // An empty topic asks for the whole program's help, so only a named one is looked up; HelpText
  // answers an unknown name with an empty string.
  if (o.command == "help" && !o.helpTopic.empty() && HelpText(o.helpTopic).empty()) {
    error = "help: no command named '" + o.helpTopic + "'";
    return std::nullopt;
  }
  return o;
}

// Parses nothing: the options object only gives the declared targets something to point at, and is
// declared first so that it outlives the parser. The accept-all filter is needed because
// get_subcommands without one returns the commands chosen by a parse, and none has run here.
std::string HelpText(const std::string& command) {
  AppOptions unused;
  Parser parser(unused);
  if (command.empty()) return parser.app.help();
  for (const CLI::App* c : parser.app.get_subcommands([](const CLI::App*) { return true; }))
    if (c->get_name() == command) return c->help("quillow");
  return "";
}

WorldConfig MakeWorldConfig(const AppOptions& options, const std::string& dataFolder) {
  WorldConfig config;
  config.seed = options.seed;
  config.echoLog = options.log;
  config.device.screenWidth = options.screenWidth;
  config.device.screenHeight = options.screenHeight;
  // A device of this shape, unless --dpi says otherwise; phones keep their safe area off the
  // camera's cut-out and the home-button bar.
  config.device.dpi = options.dpi.value_or(ScreenShapeDefaults::Dpi(options.screenWidth, options.screenHeight));
  // The dpi is settled first, because the safe area is computed from it as well as from the size.
  config.device.safeArea = ScreenShapeDefaults::SafeArea(options.screenWidth, options.screenHeight, config.device.dpi);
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
