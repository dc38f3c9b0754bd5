// A recording file reads back as written; a file cut short, of another format version or damaged
// is refused with a message that says which, and never crashes the reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/replay/FrameCodec.h"
#include "platform/replay/RecordingFile.h"
#include "tests/support/TempFolder.h"

namespace quillow {
namespace {

// Builds small recordings, turns them into bytes and checks what the reader makes of them.
// SampleRun encodes its frames with a real FrameCodec and counts them as it goes, so frames and
// frameCount agree, and Sample joins two such runs. One test compares a saved and loaded recording
// field by field. The others change a good one, either as a Recording before encoding or as bytes
// after it, and look for a phrase in the error that Decode or Load fills in.
RecordedRun SampleRun(const std::string& scene, int frames) {
  RecordedRun run;
  run.scene = scene;
  run.seed = 20261223;
  run.fixedDeltaTime = 0.0125f;
  run.device.screenWidth = 1024;
  run.device.screenHeight = 600;
  run.device.dpi = 320;
  run.device.safeArea = {0, 24, 1024, 552};
  run.device.systemLanguage = SystemLanguage::Korean;
  run.device.cultureName = "ko-KR";
  run.device.systemLanguages = {"ko-KR", "en-GB"};
  run.device.platform = TargetPlatform::TvOS;
  run.device.isTelevision = true;
  run.device.supportsTouch = false;
  run.drawsEveryFrame = true;
  run.framesLeftOut = 42;
  // The second file has a negative modified value and no contents, so a lost sign or a mishandled
  // zero length shows up.
  run.files = {{"Quillow_0.save", 1234567, "{\"a\":1}||rest"}, {"preferences/preferences.json", -5, ""}};
  FrameCodec codec;
  InputFrame frame;
  for (int i = 0; i < frames; ++i) {
    // The same frame object is changed in place: x follows i, and of five frames the button is
    // down in 0 and 3 and up in the rest.
    frame.mousePosition = {static_cast<float>(i), 2};
    frame.buttons.mouse.set(0, i % 3 == 0);
    codec.Encode(frame, 1.0f / 60, -1, i == 1 ? "hi" : "", run.frames);
    ++run.frameCount;
  }
  return run;
}

// Runs of different lengths, 5 and 3 frames, make the reader find where the first ends before it
// can read the second.
Recording Sample() { return {RecordingFile::BUILD_VERSION, {SampleRun("slide", 5), SampleRun("circle", 3)}}; }

std::string Refusal(const std::vector<std::uint8_t>& bytes) {
  std::string error;
  const auto read = RecordingFile::Decode(bytes, error);
  // A decode that succeeds fails the check but does not end the test, so a loop over many cases
  // still reports the rest.
  EXPECT_FALSE(read.has_value());
  return error;
}

TEST(RecordingFileTest, ARecordingReadsBackAsWritten) {
  testing::TempFolder folder;
  const Recording written = Sample();
  std::string error;
  ASSERT_TRUE(RecordingFile::Save(written, folder.Path() / "run.qrec", error)) << error;
  const auto read = RecordingFile::Load(folder.Path() / "run.qrec", error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->buildVersion, written.buildVersion);
  ASSERT_EQ(read->runs.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const RecordedRun &a = read->runs[i], &b = written.runs[i];
    EXPECT_EQ(a.scene, b.scene);
    EXPECT_EQ(a.seed, b.seed);
    EXPECT_EQ(a.fixedDeltaTime, b.fixedDeltaTime);
    EXPECT_EQ(a.device.screenWidth, b.device.screenWidth);
    EXPECT_EQ(a.device.screenHeight, b.device.screenHeight);
    EXPECT_EQ(a.device.dpi, b.device.dpi);
    EXPECT_EQ(a.device.safeArea, b.device.safeArea);
    EXPECT_EQ(a.device.systemLanguage, b.device.systemLanguage);
    EXPECT_EQ(a.device.cultureName, b.device.cultureName);
    EXPECT_EQ(a.device.systemLanguages, b.device.systemLanguages);
    EXPECT_EQ(a.device.platform, b.device.platform);
    EXPECT_EQ(a.device.isTelevision, b.device.isTelevision);
    EXPECT_EQ(a.device.supportsTouch, b.device.supportsTouch);
    EXPECT_EQ(a.device.internetReachable, b.device.internetReachable);
    EXPECT_EQ(a.drawsEveryFrame, b.drawsEveryFrame);
    EXPECT_EQ(a.framesLeftOut, b.framesLeftOut);
    ASSERT_EQ(a.files.size(), b.files.size());
    for (std::size_t f = 0; f < a.files.size(); ++f) {
      EXPECT_EQ(a.files[f].path, b.files[f].path);
      EXPECT_EQ(a.files[f].modified, b.files[f].modified);
      EXPECT_EQ(a.files[f].contents, b.files[f].contents);
    }
    EXPECT_EQ(a.frameCount, b.frameCount);
    EXPECT_EQ(a.frames, b.frames);
  }
}

TEST(RecordingFileTest, AFileCutShortAnywhereIsRefusedAsCutShort) {
  const auto bytes = RecordingFile::Encode(Sample());
  // Starting at 0 makes an empty file count as cut short too; the full size is left out because it
  // reads. A cut exactly between the two runs is among these, so the reader cannot take the end of
  // the data for the end of the recording.
  for (std::size_t size = 0; size < bytes.size(); ++size) {
    const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_NE(Refusal(cut).find("cut short"), std::string::npos) << "cut at " << size << ": " << Refusal(cut);
  }
}

TEST(RecordingFileTest, OtherVersionsAndDamagedFilesAreRefusedWithTheReason) {
  const auto good = RecordingFile::Encode(Sample());
  // Sets the path before encoding, so the lengths around it stay right and the path is all Decode
  // can object to.
  auto withFileName = [&](const std::string& name) {
    Recording r = Sample();
    r.runs[0].files[0].path = name;
    return RecordingFile::Encode(r);
  };
  auto edited = [&](std::size_t at, std::uint8_t value) {
    auto b = good;
    b[at] = value;
    return b;
  };
  auto longer = good;
  longer.push_back(0);
  Recording badLanguage = Sample();
  auto badLanguageBytes = RecordingFile::Encode(badLanguage);
  {
    // The language is stored by its name. Turning Korean into Xorean keeps the length, so the rest
    // of the file still lines up and only the name is wrong.
    const std::string korean = "Korean";
    auto it = std::search(badLanguageBytes.begin(), badLanguageBytes.end(), korean.begin(), korean.end());
    ASSERT_NE(it, badLanguageBytes.end());
    *it = 'X';
  }
  Recording noRuns{RecordingFile::BUILD_VERSION, {}};
  Recording oddFrame = Sample();
  oddFrame.runs[1].frames[0] |= 0x80;  // says a second flag byte follows; the next byte has unknown bits
  oddFrame.runs[1].frames.insert(oddFrame.runs[1].frames.begin() + 1, 0xF0);
  ++oddFrame.runs[1].frameCount;
  Recording extraFrameBytes = Sample();
  // frameCount stays as it was, so this byte lies inside the run but past its last counted frame.
  // The byte added to longer follows the last run instead, and the two get different messages.
  extraFrameBytes.runs[0].frames.push_back(0);

  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* says;
  };
  // saves/./x would still end up inside the folder, yet it must be refused like the paths that
  // leave it: a dot part is turned away, not resolved.
  const std::vector<Case> cases{
      {"newer version", edited(4, 2), "newer build (format version 2)"},
      {"much newer version",
       [&] {
         // Bytes 4 and 5 hold the version, low byte first: edited(4, 2) alone gives 2, and here
         // 255 + 255 * 256 gives 65535.
         auto b = edited(4, 0xFF);
         b[5] = 0xFF;
         return b;
       }(),
       "format version 65535"},
      {"older version", edited(4, 0), "older format version 0"},
      {"not a recording", edited(0, 'P'), "not a Quillow recording"},
      {"bytes after the end", longer, "after its last run"},
      {"file that climbs out", withFileName("../../.bashrc"), "outside its data folder"},
      {"file at an absolute path", withFileName("/etc/passwd"), "outside its data folder"},
      {"file in a dot folder", withFileName("saves/./x"), "outside its data folder"},
      {"unknown language", badLanguageBytes, "unknown language"},
      {"no run", RecordingFile::Encode(noRuns), "no run"},
      {"unknown frame flags", RecordingFile::Encode(oddFrame), "broken record for frame 1"},
      {"frame bytes left over", RecordingFile::Encode(extraFrameBytes), "after its last frame"},
  };
  for (const Case& c : cases)
    EXPECT_NE(Refusal(c.bytes).find(c.says), std::string::npos) << c.what << ": " << Refusal(c.bytes);

  std::string error;
  EXPECT_FALSE(RecordingFile::Load("/nonexistent/run.qrec", error));
  EXPECT_NE(error.find("cannot read"), std::string::npos);
}

}  // namespace
}  // namespace quillow

namespace quillow {
namespace {

TEST(RecordingFileTest, AScreenOverTheProgramsOwnLimitIsRefused) {
  struct Case {
    int width, height;
    bool reads;
  };
  // The limit is inclusive and holds for each side by itself: one pixel more in either width or
  // height is refused. The last row expects a limit below 16384, so it has to change if
  // MAX_SCREEN_SIDE is ever raised that far.
  const Case cases[] = {{MAX_SCREEN_SIDE, MAX_SCREEN_SIDE, true},
                        {MAX_SCREEN_SIDE + 1, 600, false},
                        {1024, MAX_SCREEN_SIDE + 1, false},
                        {16384, 16384, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    Recording r = Sample();
    r.runs[0].device.screenWidth = c.width;
    r.runs[0].device.screenHeight = c.height;
    std::string error;
    const auto read = RecordingFile::Decode(RecordingFile::Encode(r), error);
    EXPECT_EQ(read.has_value(), c.reads) << error;
    if (!c.reads) {
      EXPECT_NE(error.find("a screen size out of range"), std::string::npos) << error;
    }
  }
}

}  // namespace
}  // namespace quillow
