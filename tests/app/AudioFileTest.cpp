// --audio writes what the player would hear as a WAV file: the shell scene's music, drip, menu
// blips and spoken lines are in it, a replay of the run writes the very same bytes, and --mute
// keeps the file's length in silence.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "app/QuillowProgram.h"
#include "platform/audio/AudioMixer.h"
#include "tests/support/TempFolder.h"

namespace quillow::app {
namespace {

// A file that cannot be opened reads as an empty string.
std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Runs the program inside the test process. The output is replaced on each call and holds both
// streams, normal text before errors, so a message is found whichever one it went to.
int RunProgram(const std::vector<std::string>& args, std::string* output = nullptr) {
  std::ostringstream out, err;
  const int code = RunQuillow(args, out, err);
  if (output) *output = out.str() + err.str();
  return code;
}

// The float samples after the 58-byte header this program writes.
std::vector<float> Samples(const std::string& wav) {
  // Needs at least 58 bytes: the subtraction is unsigned and would wrap round to a huge count.
  std::vector<float> samples((wav.size() - 58) / sizeof(float));
  std::memcpy(samples.data(), wav.data() + 58, samples.size() * sizeof(float));
  return samples;
}

// Root mean square, a measure of loudness that ignores sign: 0.5 and -0.5 give 0.5, where a plain
// mean would give 0.
double Rms(const std::vector<float>& s) {
  double sum = 0;
  for (float v : s) sum += static_cast<double>(v) * v;
  return s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size()));
}

// The replay is given only the recording and its own output path, so matching bytes show that the
// recording is enough to bring back the sound.
TEST(AudioFileTest, AReplayWritesTheSameSamplesAsTheRunItWasRecordedFrom) {
  quillow::testing::TempFolder folder;
  const auto recorded = folder.Path() / "recorded.wav";
  const auto replayed = folder.Path() / "replayed.wav";
  const auto recording = (folder.Path() / "shell.qrec").string();
  std::string output;
  ASSERT_EQ(RunProgram({"autoplay", "shell", "--data-dir", (folder.Path() / "data").string(), "--record", recording,
                        "--audio", recorded.string()},
                       &output),
            0)
      << output;
  EXPECT_NE(output.find("audio: " + recorded.string()), std::string::npos) << output;
  ASSERT_EQ(RunProgram({"replay", recording, "--audio", replayed.string()}, &output), 0) << output;

  const std::string a = Read(recorded);
  ASSERT_GT(a.size(), 58u);
  EXPECT_EQ(a.substr(0, 4), "RIFF");
  // Compared inside EXPECT_TRUE so that a mismatch prints the short message and not two whole
  // binary files.
  EXPECT_TRUE(a == Read(replayed)) << "the replay's WAV differs from the recording run's";
  const std::vector<float> samples = Samples(a);
  EXPECT_GT(Rms(samples), 0.02) << "the shell scene plays music";
  // ASSERT stops at the first bad sample instead of reporting each one.
  for (float v : samples) ASSERT_TRUE(std::isfinite(v) && std::fabs(v) <= 1.0f);
}

// The two runs differ only in their output file and the mute flag, so equal sizes mean muting
// drops no samples.
TEST(AudioFileTest, MuteKeepsTheLengthInSilenceAndABadPathIsRefusedFirst) {
  quillow::testing::TempFolder folder;
  const auto heard = folder.Path() / "heard.wav";
  const auto muted = folder.Path() / "muted.wav";
  const std::string data = (folder.Path() / "data").string();
  ASSERT_EQ(RunProgram({"autoplay", "sigil", "--data-dir", data, "--audio", heard.string()}), 0);
  ASSERT_EQ(RunProgram({"autoplay", "sigil", "--data-dir", data, "--audio", muted.string(), "--mute"}), 0);
  const std::string a = Read(heard);
  const std::string b = Read(muted);
  EXPECT_EQ(a.size(), b.size());
  EXPECT_GT(Rms(Samples(a)), 0.01);
  // Exact equality is right here: the squares cannot cancel out, so a single sample other than
  // zero would raise the result.
  EXPECT_EQ(Rms(Samples(b)), 0.0);
  std::string output;
  // The temporary folder itself is given as the output file, a path that exists but cannot be
  // written as a file.
  EXPECT_EQ(RunProgram({"autoplay", "sigil", "--audio", folder.Path().string()}, &output), 2) << "a folder";
  EXPECT_NE(output.find("cannot write the audio file"), std::string::npos) << output;
}

}  // namespace
}  // namespace quillow::app
