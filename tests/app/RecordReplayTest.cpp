// Every built-in scene, recorded while autoplay solves it, replays headless to the same digest;
// a recording that is cut short or of another version is refused by the program with the reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/DemoSceneCatalog.h"
#include "app/QuillowProgram.h"
#include "tests/support/TempFolder.h"

namespace quillow::app {
namespace {

// Drives the program through RunQuillow as a user would, with a temporary folder for its files,
// and judges it by exit code and printed text. The parameterised test records each catalogue scene
// during autoplay, replays the file and compares the digest and the game state line of the two
// runs. The other test makes one good recording, derives damaged copies from it, and then uses the
// good one again for --until and for wrong arguments.
struct Outcome {
  int code;
  std::string out, err;
};

Outcome RunProgram(const std::vector<std::string>& args) {
  std::ostringstream out;
  std::ostringstream err;
  const int code = RunQuillow(args, out, err);
  return {code, out.str(), err.str()};
}

// Gives "b" for "a\nb\n", since getline yields no empty line after the final newline, and "" for
// empty text. The digest is found this way, so it must be the last thing a run prints.
std::string LastLine(const std::string& text) {
  std::string line;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) line = l;
  return line;
}

// The parameter is the seed handed to autoplay.
class RecordReplayTest : public ::testing::TestWithParam<int> {};

TEST_P(RecordReplayTest, EveryBuiltInSceneReplaysToTheDigestItWasRecordedWith) {
  // With an empty catalogue the loop below would pass without checking anything.
  ASSERT_FALSE(DemoSceneCatalog().empty());
  for (const auto& scene : DemoSceneCatalog()) {
    SCOPED_TRACE(scene.name);
    quillow::testing::TempFolder folder;
    const std::string file = (folder.Path() / (scene.name + ".qrec")).string();
    const Outcome played = RunProgram({"autoplay", scene.name, "--seed", std::to_string(GetParam()), "--data-dir",
                                       (folder.Path() / "data").string(), "--record", file});
    ASSERT_EQ(played.code, 0) << played.out << played.err;
    const std::string digest = LastLine(played.out);
    // Makes sure the line really is a digest; otherwise two equal lines of other text would pass
    // the comparison below.
    ASSERT_EQ(digest.rfind("digest: ", 0), 0u) << played.out;
    // Neither seed nor data folder is given here, so the replay has to reach the same end from the
    // recording alone.
    const Outcome replayed = RunProgram({"replay", file});
    EXPECT_EQ(replayed.code, 0) << replayed.out << replayed.err;
    EXPECT_EQ(LastLine(replayed.out), digest) << replayed.out;
    // And the game state it ended in: scene, player, inventory, variables.
    const auto gameState = [](const std::string& out) {
      // Takes the text from the label to the end of its line. If no newline follows, the count
      // becomes huge and substr stops at the end of the string.
      const std::size_t at = out.find("game state: ");
      return at == std::string::npos ? std::string() : out.substr(at, out.find('\n', at) - at);
    };
    // Two runs that both lack the line would compare equal as empty strings, so it must be there.
    EXPECT_FALSE(gameState(played.out).empty()) << played.out;
    EXPECT_EQ(gameState(replayed.out), gameState(played.out)) << replayed.out;
  }
}

INSTANTIATE_TEST_SUITE_P(Seeds, RecordReplayTest, ::testing::Values(1, 20261223));

TEST(ReplayCommandTest, RecordingsItCannotReadAreRefusedWithTheReason) {
  quillow::testing::TempFolder folder;
  const std::string file = (folder.Path() / "slide.qrec").string();
  ASSERT_EQ(RunProgram({"autoplay", "slide", "--data-dir", (folder.Path() / "data").string(), "--record", file}).code,
            0);
  std::string bytes;
  {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  // Ensures there is enough content for the cut in half and for the change to the byte at index 4.
  ASSERT_GT(bytes.size(), 100u);
  // Writes a changed copy beside the recording and returns its path. The stream closes within the
  // statement, so the copy is complete before a replay opens it.
  auto variant = [&](const std::string& name, std::string contents) {
    const std::string path = (folder.Path() / name).string();
    std::ofstream(path, std::ios::binary) << contents;
    return path;
  };
  std::string newer = bytes;
  // Changes this one byte and leaves the rest intact, so the refusal must come from it and not
  // from damage elsewhere.
  newer[4] = 9;
  struct Case {
    std::string file;
    const char* says;
  };
  const std::vector<Case> cases{
      {variant("cut.qrec", bytes.substr(0, bytes.size() / 2)), "cut short"},
      {variant("newer.qrec", newer), "newer build"},
      {variant("other.qrec", "P5\n1 1\n255\n"), "not a Quillow recording"},
      {(folder.Path() / "missing.qrec").string(), "cannot read"},
  };
  for (const Case& c : cases) {
    const Outcome o = RunProgram({"replay", c.file});
    // An unreadable recording gives 1, while the wrong arguments at the end of this test give 2.
    EXPECT_EQ(o.code, 1) << c.file;
    EXPECT_NE(o.err.find(c.says), std::string::npos) << o.err;
    EXPECT_EQ(o.out.find("digest:"), std::string::npos) << o.out;
  }

  // --until stops at that frame of the recording, with a digest of its own.
  const Outcome whole = RunProgram({"replay", file});
  const Outcome part = RunProgram({"replay", file, "--until", "40"});
  EXPECT_EQ(part.code, 0) << part.err;
  EXPECT_NE(part.out.find("    40 frames"), std::string::npos) << part.out;
  // Stopping early must give a digest other than the whole run's, and the same one each time.
  EXPECT_NE(LastLine(part.out), LastLine(whole.out));
  EXPECT_EQ(LastLine(RunProgram({"replay", file, "--until", "40"}).out), LastLine(part.out));

  // No file, two files, a frame count of zero, one that is not a number, and an option without its
  // value: each is refused as wrong usage.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{{"replay"},
                                                                                    {"replay", file, file},
                                                                                    {"replay", file, "--until", "0"},
                                                                                    {"replay", file, "--until", "x"},
                                                                                    {"autoplay", "--record"}})
    EXPECT_EQ(RunProgram(args).code, 2) << args.back();
}

}  // namespace
}  // namespace quillow::app
