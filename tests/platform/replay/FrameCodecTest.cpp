// Frame records read back exactly what was written, whatever changes from frame to frame, and a
// fresh start can be read on its own.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/replay/FrameCodec.h"

namespace quillow {
namespace {

// Compares two frames field by field and leaves the name of the first difference in why. The
// result is just whether why is still empty, so callers must pass an empty string: text left in it
// would skip both loops and report a mismatch.
bool SameFrame(const InputFrame& a, const InputFrame& b, std::string& why) {
  // Compares bit patterns, not values: 0.0f and -0.0f count as different, and a NaN matches itself
  // when its bits agree. The memcmp of the axes is equally strict, which gives the negative zero
  // step its meaning.
  auto same = [](float x, float y) { return std::bit_cast<std::uint32_t>(x) == std::bit_cast<std::uint32_t>(y); };
  if (a.buttons.keys != b.buttons.keys) why = "keys";
  else if (a.buttons.mouse != b.buttons.mouse) why = "mouse buttons";
  else if (std::memcmp(a.joystickAxes, b.joystickAxes, sizeof a.joystickAxes) != 0) why = "axes";
  else if (!same(a.mousePosition.x, b.mousePosition.x) || !same(a.mousePosition.y, b.mousePosition.y)) why = "mouse";
  else if (a.scrollDelta != b.scrollDelta) why = "scroll";
  else if (a.acceleration != b.acceleration) why = "tilt";
  else if (a.joystickNames != b.joystickNames) why = "joystick names";
  else if (a.touches.size() != b.touches.size()) why = "touch count";
  // The bound is inclusive because the array has a slot at JOYSTICK_COUNT itself.
  for (int j = 0; j <= InputKey::JOYSTICK_COUNT && why.empty(); ++j)
    if (a.buttons.joystick[j] != b.buttons.joystick[j]) why = "joystick buttons";
  // Indexing b.touches with a's size is sound here: differing counts have already filled why, and
  // the loop then does not start.
  for (std::size_t i = 0; i < a.touches.size() && why.empty(); ++i) {
    const Touch &x = a.touches[i], &y = b.touches[i];
    if (x.fingerId != y.fingerId || x.phase != y.phase || x.position != y.position ||
        x.deltaPosition != y.deltaPosition)
      why = "touch " + std::to_string(i);
  }
  return why.empty();
}

// One frame of the recording: an edit to the running frame plus the times and text encoded with
// it. A negative real means no separate real time, and the test then expects the frame time back.
struct Step {
  Step(const char* w, std::function<void(InputFrame&)> c, float s = 1.0f / 60, double r = -1, std::string t = "")
      : what(w), change(std::move(c)), seconds(s), real(r), text(std::move(t)) {}
  const char* what;
  std::function<void(InputFrame&)> change;
  float seconds;
  double real;
  std::string text;
};

TEST(FrameCodecTest, EveryKindOfInputReadsBackAsItWasFrameAfterFrame) {
  // Each step changes the frame before it; some change nothing at all.
  const std::vector<Step> steps{
      {"idle", [](InputFrame&) {}},
      {"idle again", [](InputFrame&) {}},
      {"pointer moves",
       [](InputFrame& f) {
         f.mousePosition = {640.5f, 12.25f};
       }},
      {"key and mouse down",
       [](InputFrame& f) {
         f.buttons.keys.set(5);
         f.buttons.mouse.set(0);
       }},
      {"highest key, last joystick button",
       [](InputFrame& f) {
         // The top bit of the key set and the last button of the last joystick slot, where an
         // index range one too short would lose input.
         f.buttons.keys.set(InputKey::KEYBOARD_KEY_LIMIT - 1);
         f.buttons.joystick[InputKey::JOYSTICK_COUNT].set(InputKey::JOYSTICK_BUTTON_COUNT - 1);
       }},
      {"key up, others held", [](InputFrame& f) { f.buttons.keys.reset(5); }},
      {"stick and trigger",
       [](InputFrame& f) {
         f.joystickAxes[1][0] = -0.75f;
         // A tiny value that any rounding of the axes would turn into zero.
         f.joystickAxes[16][27] = 1e-7f;
       }},
      {"stick back, negative zero", [](InputFrame& f) { f.joystickAxes[1][0] = -0.0f; }},
      {"two fingers",
       [](InputFrame& f) {
         // A negative finger id and a negative delta must survive, so neither can be stored as
         // unsigned.
         f.touches = {{0, {10, 20}, {0, 0}, TouchPhase::Began}, {-3, {1279, 719}, {4, -2}, TouchPhase::Moved}};
       }},
      {"fingers rest",
       [](InputFrame& f) {
         // Id and position stay as they were; only the movement is zeroed and the phase changed.
         for (auto& t : f.touches) t = {t.fingerId, t.position, {0, 0}, TouchPhase::Stationary};
       }},
      {"fingers rest still", [](InputFrame&) {}},
      {"fingers lift",
       [](InputFrame& f) {
         for (auto& t : f.touches) t.phase = TouchPhase::Ended;
       }},
      {"no fingers", [](InputFrame& f) { f.touches.clear(); }},
      {"typed text", [](InputFrame&) {}, 1.0f / 60, -1, "Grünes Haus ✓"},
      {"scroll and tilt",
       [](InputFrame& f) {
         f.scrollDelta = {0, -3};
         f.acceleration = {0.1f, -0.98f, 0.05f};
       }},
      {"scroll ends",
       [](InputFrame& f) {
         f.scrollDelta = {0, 0};
       }},
      {"pad plugged in",
       [](InputFrame& f) {
         f.joystickNames = {"", "Xbox Wireless Controller"};
       }},
      {"pad taken out",
       [](InputFrame& f) {
         // Two empty names are not the same as no names: the vectors differ in size, so SameFrame
         // would report it.
         f.joystickNames = {"", ""};
       }},
      {"slow window frame", [](InputFrame&) {}, 0.1f, 0.734},
      {"real time equal to frame time", [](InputFrame&) {}, 0.1f, 0.1f},
      {"frame time zero", [](InputFrame&) {}, 0.0f, 0.0},
      {"everything lets go", [](InputFrame& f) { f = InputFrame{}; }},
  };
  // One writer encodes the whole run, since a record may build on the frame before it. The records
  // are appended to the same buffer without a gap.
  FrameCodec writer;
  std::vector<std::uint8_t> bytes;
  std::vector<InputFrame> written;
  InputFrame frame;
  for (const Step& s : steps) {
    s.change(frame);
    writer.Encode(frame, s.seconds, s.real, s.text, bytes);
    // A copy, because later steps go on editing the same frame.
    written.push_back(frame);
  }
  // The reader starts as fresh as the writer did and has to decode in the same order to stay in
  // step with it.
  FrameCodec reader;
  ByteReader in(bytes);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    InputFrame read;
    FrameStep step;
    ASSERT_TRUE(reader.Decode(in, read, step)) << steps[i].what;
    std::string why;
    EXPECT_TRUE(SameFrame(read, written[i], why)) << steps[i].what << ": " << why;
    EXPECT_EQ(step.frameSeconds, steps[i].seconds) << steps[i].what;
    // Real time the same as frame time reads as "the frame time", which the world treats alike.
    const double real = step.realSeconds < 0 ? step.frameSeconds : step.realSeconds;
    // With seconds 0.1f and real 0.734 this expects 0.734; with real -1 it expects the seconds
    // widened to double.
    const double expected = steps[i].real < 0 ? steps[i].seconds : steps[i].real;
    EXPECT_EQ(real, expected) << steps[i].what;
    EXPECT_EQ(step.text, steps[i].text) << steps[i].what;
  }
  // Each Decode has to consume exactly its own record; bytes left over here would mean the two
  // sides disagree about a record's length.
  EXPECT_TRUE(in.AtEnd());
}

TEST(FrameCodecTest, AFreshStartReadsWithoutTheFramesBeforeIt) {
  FrameCodec writer;
  std::vector<std::uint8_t> bytes;
  InputFrame held;
  held.buttons.keys.set(7);
  held.mousePosition = {3, 4};
  writer.Encode(held, 0.02f, -1, "", bytes);
  // Encode appends, so the size before a call is the offset at which its record begins.
  const std::size_t secondAt = bytes.size();
  writer.Encode(held, 0.02f, -1, "", bytes);
  const std::size_t freshAt = bytes.size();
  // Makes the next record independent of the earlier ones. The frame itself is unchanged, so
  // without the reset its record would be written against the previous frame, like the second one.
  writer.Reset();
  writer.Encode(held, 0.02f, -1, "", bytes);

  // Read from the fresh start alone: the held key and the pointer are there in full.
  FrameCodec reader;
  ByteReader in{std::span<const std::uint8_t>(bytes).subspan(freshAt)};
  InputFrame read;
  FrameStep step;
  ASSERT_TRUE(reader.Decode(in, read, step));
  EXPECT_TRUE(read.buttons.keys.test(7));
  EXPECT_EQ(read.mousePosition, Vector2(3, 4));
  EXPECT_EQ(step.frameSeconds, 0.02f);

  // A record written against the frame before it cannot start a recording.
  FrameCodec other;
  ByteReader middle{std::span<const std::uint8_t>(bytes).subspan(secondAt)};
  // The second record comes from the same frame as the fresh one, yet a new reader has to refuse
  // it, not return a frame lacking the held key.
  EXPECT_FALSE(other.Decode(middle, read, step));
}

}  // namespace
}  // namespace quillow

namespace quillow {
namespace {

TEST(FrameCodecTest, InputBeyondTheReadersLimitsIsCutSoTheRecordStillReads) {
  // A paste longer than the limit ends in the middle of a two-byte character at the limit.
  std::string paste(FrameCodec::MAX_TEXT - 1, 'a');
  // In UTF-8 this brings the paste to MAX_TEXT + 5 bytes. A plain cut at MAX_TEXT would keep the
  // first byte of the first é, so the whole character has to go and MAX_TEXT - 1 letters remain.
  paste += "ééé";
  InputFrame frame;
  for (int finger = 0; finger < 100; ++finger) frame.touches.push_back({finger, {1, 2}, {0, 0}, TouchPhase::Began});
  // Too many names and each too long, so the count and the length are both cut in one record.
  frame.joystickNames.assign(InputKey::JOYSTICK_COUNT + 4, std::string(1000, 'p'));
  FrameCodec writer;
  std::vector<std::uint8_t> bytes;
  writer.Encode(frame, 0.02f, -1, paste, bytes);

  FrameCodec reader;
  ByteReader in(bytes);
  InputFrame read;
  FrameStep step;
  // The writer has to do the cutting: the counts and lengths it stores must match the shortened
  // data, or the fields that follow would be read from the wrong place.
  ASSERT_TRUE(reader.Decode(in, read, step));
  EXPECT_EQ(step.text, std::string(FrameCodec::MAX_TEXT - 1, 'a'));
  EXPECT_EQ(read.touches.size(), FrameCodec::MAX_TOUCHES);
  ASSERT_EQ(read.joystickNames.size(), static_cast<std::size_t>(InputKey::JOYSTICK_COUNT));
  EXPECT_EQ(read.joystickNames[0].size(), FrameCodec::MAX_NAME);
}

}  // namespace
}  // namespace quillow
