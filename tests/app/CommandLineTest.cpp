// The command line as a user meets it: --version, help for the program and for one command on
// stdout with exit 0, options per command, both spellings of a value, and every usage error as
// one short line on stderr with a pointer to the help, exit 2.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/QuillowProgram.h"
#include "platform/core/BuildVersion.h"
#include "platform/replay/RecordingFile.h"

namespace quillow::app {
namespace {

// Feeds argument lists, without the program's name, to the command line and checks what comes
// back. Quillow() makes one complete run and packs exit code, stdout and stderr into a Ran, so a
// test can hold all three to account together. Accepted values are instead read from the options
// ParseCommandLine returns, which plays no scene. Error lines are compared in full, so rewording a
// message means changing its row here too.
struct Ran {
  int code;
  std::string out;
  std::string err;
};

// Fresh streams for each call keep the output of one run out of the next, which matters where two
// runs are compared.
Ran Quillow(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  const int code = RunQuillow(args, out, err);
  return {code, out.str(), err.str()};
}

// Labels a failing row with its command line: {"autoplay", "--seed", "1"} gives "autoplay --seed
// 1". The separator goes before each word once the text has begun, so none is left at the end.
std::string Joined(const std::vector<std::string>& args) {
  std::string text;
  for (const auto& a : args) text += (text.empty() ? "" : " ") + a;
  return text;
}

TEST(CommandLineTest, VersionIsTheOneBuildVersionOnStdout) {
  const Ran ran = Quillow({"--version"});
  EXPECT_EQ(ran.code, 0);
  // The whole of stdout is compared, newline included, so nothing else may be printed beside the
  // version.
  EXPECT_EQ(ran.out, std::string("quillow ") + BUILD_VERSION + "\n");
  EXPECT_EQ(ran.err, "");
  // Recordings keep the same version.
  EXPECT_EQ(std::string(RecordingFile::BUILD_VERSION), std::string("quillow ") + BUILD_VERSION);
}

TEST(CommandLineTest, HelpIsOnStdoutWithExitZeroOnlyWhenAskedFor) {
  const Ran command = Quillow({"help", "autoplay"});
  EXPECT_EQ(command.code, 0);
  EXPECT_EQ(command.err, "");
  EXPECT_NE(command.out.find("Usage: quillow autoplay"), std::string::npos) << command.out;
  for (const char* option : {"--snapshots", "--record", "--seed", "--screen", "--language", "--data-dir"})
    EXPECT_NE(command.out.find(option), std::string::npos) << option << "\n" << command.out;
  // Only autoplay's own options.
  EXPECT_EQ(command.out.find("--seconds"), std::string::npos) << command.out;
  // Like --seconds, which play takes, --until belongs to another command: replay.
  EXPECT_EQ(command.out.find("--until"), std::string::npos) << command.out;
  // Both ways of asking have to print the same text, so the checks above hold for either.
  EXPECT_EQ(Quillow({"autoplay", "--help"}).out, command.out);

  const Ran program = Quillow({"--help"});
  EXPECT_EQ(program.code, 0);
  // The spaces around the name match its entry in the list of commands: "  play " is not found
  // inside "  autoplay ", so each command needs an entry of its own.
  for (const char* name : {"scenes", "autoplay", "play", "replay", "achievements", "help"})
    EXPECT_NE(program.out.find(std::string("  ") + name + " "), std::string::npos) << name << "\n" << program.out;
  EXPECT_EQ(Quillow({"help"}).out, program.out);

  // Nothing asked: a usage error, not the help.
  const Ran nothing = Quillow({});
  EXPECT_EQ(nothing.code, 2);
  EXPECT_EQ(nothing.out, "");
  // The cause comes first, then the pointer to the help. No command stands after "quillow:"
  // because none was given.
  EXPECT_EQ(nothing.err, "quillow: no command given\nsee quillow --help\n");
}

TEST(CommandLineTest, UsageErrorsAreOneLineOnStderrWithExitTwo) {
  struct Case {
    std::vector<std::string> args;
    const char* line;  // the first line on stderr
  };
  // An option unknown to the command is quoted as typed, so --until=3 keeps its value while
  // --seconds 2 is named without it. --seed before the command is refused although autoplay takes
  // it, since options have to follow the command. The ports 70000 and -1 lie on either side of the
  // range 0 to 65535.
  const std::vector<Case> cases{
      {{"fly"}, "quillow: unknown command 'fly'"},
      {{"scenes", "extra"}, "quillow: scenes does not take extra"},
      {{"autoplay", "--seconds", "2"}, "quillow: autoplay does not take the option --seconds"},
      {{"autoplay", "--screenshot", "x.png"}, "quillow: autoplay does not take the option --screenshot"},
      {{"autoplay", "--until=3"}, "quillow: autoplay does not take the option --until=3"},
      {{"replay", "x.qrec", "--seed", "2"}, "quillow: replay does not take the option --seed"},
      {{"achievements", "--screen", "640x480"}, "quillow: achievements does not take the option --screen"},
      {{"--seed", "3", "autoplay"}, "quillow: unknown option --seed (options follow the command)"},
      {{"play", "slide", "circle"}, "quillow: play does not take circle"},
      {{"replay"}, "quillow: replay: FILE is required"},
      {{"autoplay", "--seed"}, "quillow: autoplay: --seed needs a value"},
      {{"autoplay", "--seed", "1", "--seed", "2"}, "quillow: autoplay: --seed is given more than once"},
      {{"autoplay", "--seed=x"}, "quillow: autoplay: --seed needs a whole number"},
      {{"autoplay", "--platform", "Amiga"}, "quillow: autoplay: unknown platform 'Amiga'"},
      {{"help", "fly"}, "quillow: help: no command named 'fly'"},
      {{"serve", "--port", "70000"}, "quillow: serve: --port needs a port number from 0 to 65535"},
      {{"serve", "--port=-1"}, "quillow: serve: --port needs a port number from 0 to 65535"},
      {{"serve", "--seed", "2"}, "quillow: serve does not take the option --seed"},
      {{"autoplay", "--port", "80"}, "quillow: autoplay does not take the option --port"},
  };
  for (const Case& c : cases) {
    const Ran ran = Quillow(c.args);
    EXPECT_EQ(ran.code, 2) << Joined(c.args);
    EXPECT_EQ(ran.out, "") << Joined(c.args);
    // Equality, not a search: stderr holds the row's line and the pointer to the help, and a
    // second complaint would fail the test.
    EXPECT_EQ(ran.err, std::string(c.line) + "\nsee quillow --help\n") << Joined(c.args);
  }
}

TEST(CommandLineTest, ValuesAreTakenWithASpaceOrAnEqualsSign) {
  // Both lists say the same, once with spaces and once with equals signs. The second also puts the
  // scene last, right after --offline: that switch takes no value, so slide must still be read as
  // the scene.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"play", "slide", "--seed", "7", "--screen", "800x600", "--seconds", "0.5",
                                 "--data-dir", "/tmp/d", "--record", "r.qrec", "--screenshot", "s.png", "--offline"},
        std::vector<std::string>{"play", "--seed=7", "--screen=800x600", "--seconds=0.5", "--data-dir=/tmp/d",
                                 "--record=r.qrec", "--screenshot=s.png", "--offline", "slide"}}) {
    std::string error;
    const auto o = ParseCommandLine(args, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->command, "play");
    EXPECT_EQ(o->scenes, std::vector<std::string>{"slide"});
    EXPECT_EQ(o->seed, 7u);
    EXPECT_EQ(o->screenWidth, 800);
    EXPECT_EQ(o->screenHeight, 600);
    EXPECT_EQ(o->seconds, 0.5);
    // An absolute folder comes back as typed; a relative one is made absolute, which
    // DataFolderLifetimeTest checks.
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_EQ(o->record, "r.qrec");
    EXPECT_EQ(o->screenshot, "s.png");
    EXPECT_TRUE(o->offline);
  }
  std::string error;
  // The file stands between two options, so replay has to find it by its not being an option or an
  // option's value.
  const auto replay = ParseCommandLine({"replay", "--until=12", "run.qrec", "--snapshots", "shots"}, error);
  ASSERT_TRUE(replay) << error;
  EXPECT_EQ(replay->replayFile, "run.qrec");
  EXPECT_EQ(replay->until, 12);
  EXPECT_EQ(replay->snapshotsDir, "shots");
  // --log is a switch, so circle after it is a second scene and not its value. The scenes keep the
  // order in which they were typed.
  const auto autoplay = ParseCommandLine({"autoplay", "slide", "--log", "circle"}, error);
  ASSERT_TRUE(autoplay) << error;
  EXPECT_EQ(autoplay->scenes, (std::vector<std::string>{"slide", "circle"}));
  EXPECT_TRUE(autoplay->log);
  EXPECT_FALSE(autoplay->keepData);
  for (const auto& args : {std::vector<std::string>{"autoplay", "--keep-data", "slide"},
                           std::vector<std::string>{"replay", "run.qrec", "--keep-data"}}) {
    const auto kept = ParseCommandLine(args, error);
    ASSERT_TRUE(kept) << error;
    EXPECT_TRUE(kept->keepData) << Joined(args);
  }
  // autoplay and replay can make a temporary folder, which --keep-data preserves; play refuses the
  // option.
  EXPECT_FALSE(ParseCommandLine({"play", "slide", "--keep-data"}, error)) << "play keeps the player's own folder";
  // Port 0 is the low end of the range and has to survive as 0, not be mistaken for a port left
  // out, which gives 8080 below. The page folder stays relative as typed, unlike a relative
  // --data-dir.
  const auto serve = ParseCommandLine({"serve", "--port=0", "--dir", "out/web", "--data-dir", "/tmp/s"}, error);
  ASSERT_TRUE(serve) << error;
  EXPECT_EQ(serve->command, "serve");
  EXPECT_EQ(serve->port, 0);
  EXPECT_EQ(serve->pageDir, "out/web");
  EXPECT_EQ(serve->dataDir, "/tmp/s");
  const auto defaults = ParseCommandLine({"serve"}, error);
  ASSERT_TRUE(defaults) << error;
  EXPECT_EQ(defaults->port, 8080);
  EXPECT_EQ(defaults->pageDir, "build/web");
}

}  // namespace
}  // namespace quillow::app
