#pragma once
// One frame's input as a record of a few bytes: what changed since the frame before (the time
// step, the pointer, the buttons that flipped, the axes that moved, the touches, typed text, the
// scroll, the tilt, the joystick list). An idle frame is one byte. The layout is in the README.
//
// Encoder and decoder each keep the frame before; a frame marked as a fresh start is written
// against the empty state, so a recording may begin at any such frame.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/input/InputManager.h"
#include "platform/replay/ByteReader.h"

namespace quillow {

using InputFrame = InputManager::FrameState;

// What a frame record holds besides the input state.
struct FrameStep {
  float frameSeconds = 0;
  // Negative: real time moved on by the frame time.
  double realSeconds = -1;
  // Text typed before the frame, handed to the focused input field.
  std::string text;
};

class FrameCodec {
 public:
  FrameCodec() = default;

  // Forgets the frame before: the next frame is written (or read) against the empty state.
  void Reset();

  // Appends one frame's record to out. Allocates nothing once out has room.
  void Encode(const InputFrame& frame, float frameSeconds, double realSeconds, std::string_view text,
              std::vector<std::uint8_t>& out);

  // Reads one record into frame and step; false (reader failed) for a record that is not one.
  bool Decode(ByteReader& in, InputFrame& frame, FrameStep& step);

  static constexpr int BUTTON_COUNT = InputKey::KEYBOARD_KEY_LIMIT + InputKey::MOUSE_BUTTON_COUNT +
                                      (InputKey::JOYSTICK_COUNT + 1) * InputKey::JOYSTICK_BUTTON_COUNT;
  static constexpr int AXIS_COUNT = (InputKey::JOYSTICK_COUNT + 1) * InputKey::JOYSTICK_AXIS_COUNT;
  static constexpr std::size_t MAX_TOUCHES = 64;
  // Limits a reader holds a file to; the writer keeps within them (longer text is cut at a
  // character boundary, further fingers or joysticks left out), so what it writes always reads.
  static constexpr std::size_t MAX_TEXT = 65536;
  static constexpr std::size_t MAX_NAME = 256;

 private:
  InputFrame last_;
  float lastSeconds_ = 0;
  bool fresh_ = true;
};

}  // namespace quillow
