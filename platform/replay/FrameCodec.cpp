/*
 * Turns input frames into records of differences and back. Encode compares a frame with last_,
 * sets a flag bit for each part that differs, writes those parts in a fixed order and then brings
 * last_ up to date. Decode reads the parts in that same order, applies them to its own last_ and
 * hands out a copy. Records therefore have to be decoded in the order they were encoded, beginning
 * at one marked FRESH, which sets both sides back to the empty state.
 */
#include "platform/replay/FrameCodec.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "platform/core/Utf8.h"
#include "platform/replay/ByteWriter.h"

namespace quillow {

namespace {

// First flag byte.
constexpr std::uint8_t STEP = 0x01;
constexpr std::uint8_t REAL = 0x02;
constexpr std::uint8_t MOUSE = 0x04;
constexpr std::uint8_t BUTTONS = 0x08;
constexpr std::uint8_t AXES = 0x10;
constexpr std::uint8_t TOUCHES = 0x20;
constexpr std::uint8_t TEXT = 0x40;
constexpr std::uint8_t MORE = 0x80;
// Second flag byte, present with MORE.
constexpr std::uint8_t SCROLL = 0x01;
constexpr std::uint8_t TILT = 0x02;
constexpr std::uint8_t JOYSTICKS = 0x04;
constexpr std::uint8_t FRESH = 0x08;
// Decode refuses a second flag byte with a bit outside this mask, so a new flag has to be added
// here as well.
constexpr std::uint8_t KNOWN_MORE = SCROLL | TILT | JOYSTICKS | FRESH;

constexpr int KEYS = InputKey::KEYBOARD_KEY_LIMIT;
constexpr int MICE = InputKey::MOUSE_BUTTON_COUNT;
constexpr int PAD_BUTTONS = InputKey::JOYSTICK_BUTTON_COUNT;
constexpr int PAD_AXES = InputKey::JOYSTICK_AXIS_COUNT;
constexpr int PADS = InputKey::JOYSTICK_COUNT + 1;

// Buttons are numbered in one row: keys, then mouse buttons, then each joystick's buttons.
bool ButtonHeld(const InputManager::Buttons& b, int i) {
  if (i < KEYS) return b.keys.test(static_cast<std::size_t>(i));
  i -= KEYS;
  if (i < MICE) return b.mouse.test(static_cast<std::size_t>(i));
  i -= MICE;
  // What is left of i counts through the joysticks in turn: index KEYS + MICE + PAD_BUTTONS is the
  // first button of joystick[1].
  return b.joystick[i / PAD_BUTTONS].test(static_cast<std::size_t>(i % PAD_BUTTONS));
}

// Has to number the buttons exactly as ButtonHeld does, since Encode finds an index with that one
// and Decode applies it with this one.
void FlipButton(InputManager::Buttons& b, int i) {
  if (i < KEYS) {
    b.keys.flip(static_cast<std::size_t>(i));
    return;
  }
  i -= KEYS;
  if (i < MICE) {
    b.mouse.flip(static_cast<std::size_t>(i));
    return;
  }
  i -= MICE;
  b.joystick[i / PAD_BUTTONS].flip(static_cast<std::size_t>(i % PAD_BUTTONS));
}

// Compares whole bit sets, which spares Encode the walk over every button in frames where none
// changed.
bool SameButtons(const InputManager::Buttons& a, const InputManager::Buttons& b) {
  if (a.keys != b.keys || a.mouse != b.mouse) return false;
  for (int j = 0; j < PADS; ++j)
    if (a.joystick[j] != b.joystick[j]) return false;
  return true;
}

float& Axis(InputFrame& f, int i) { return f.joystickAxes[i / PAD_AXES][i % PAD_AXES]; }
float Axis(const InputFrame& f, int i) { return f.joystickAxes[i / PAD_AXES][i % PAD_AXES]; }

// Bitwise, so a value written is the value read, and NaN never counts as "changed" forever.
bool SameFloat(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }
bool SameVector(Vector2 a, Vector2 b) { return SameFloat(a.x, b.x) && SameFloat(a.y, b.y); }
bool SameVector(Vector3 a, Vector3 b) { return SameFloat(a.x, b.x) && SameFloat(a.y, b.y) && SameFloat(a.z, b.z); }

// Looks at the fields a touch record carries, in list order, so the same fingers in another order
// count as a change. A field added to the record must be compared here too, or a change in it
// alone would not be written.
bool SameTouches(const std::vector<Touch>& a, const std::vector<Touch>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].fingerId != b[i].fingerId || a[i].phase != b[i].phase || !SameVector(a[i].position, b[i].position) ||
        !SameVector(a[i].deltaPosition, b[i].deltaPosition))
      return false;
  return true;
}

// At most max bytes, not splitting a UTF-8 character.
std::string_view Clip(std::string_view text, std::size_t max) { return text.substr(0, Utf8::CutAtOrBefore(text, max)); }

void WriteVector(ByteWriter& w, Vector2 v) {
  w.F32(v.x);
  w.F32(v.y);
}

Vector2 ReadVector2(ByteReader& r) {
  const float x = r.F32();
  return {x, r.F32()};
}

}  // namespace

// Leaves last_ as it is: the next Encode clears it, and Decode clears it on reading a FRESH
// record, refusing any other until then.
void FrameCodec::Reset() { fresh_ = true; }

void FrameCodec::Encode(const InputFrame& frame, float frameSeconds, double realSeconds, std::string_view text,
                        std::vector<std::uint8_t>& out) {
  // The decoder compares nothing; it starts from this same empty state on FRESH, so differences
  // must be taken against it too.
  if (fresh_) {
    last_ = InputFrame{};
    lastSeconds_ = 0;
  }
  std::uint8_t flags = 0;
  std::uint8_t more = fresh_ ? FRESH : 0;
  // Real time costs eight bytes, so it is written only where it says more than the step: 0.5 for
  // both leaves it out. A negative value or NaN fails the first test and is left out as well.
  const bool realDiffers = realSeconds >= 0 && realSeconds != static_cast<double>(frameSeconds);
  if (!SameFloat(frameSeconds, lastSeconds_)) flags |= STEP;
  if (realDiffers) flags |= REAL;
  if (!SameVector(frame.mousePosition, last_.mousePosition)) flags |= MOUSE;
  const bool buttonsChanged = !SameButtons(frame.buttons, last_.buttons);
  if (buttonsChanged) flags |= BUTTONS;
  // Compares bits, as SameFloat does, so a difference found here gives a count of at least one
  // below.
  const bool axesChanged = std::memcmp(frame.joystickAxes, last_.joystickAxes, sizeof frame.joystickAxes) != 0;
  if (axesChanged) flags |= AXES;
  if (!SameTouches(frame.touches, last_.touches)) flags |= TOUCHES;
  if (!text.empty()) flags |= TEXT;
  if (!SameVector(frame.scrollDelta, last_.scrollDelta)) more |= SCROLL;
  if (!SameVector(frame.acceleration, last_.acceleration)) more |= TILT;
  if (frame.joystickNames != last_.joystickNames) more |= JOYSTICKS;
  // A frame without changes leaves both bytes at zero and is written as one zero byte; a fresh one
  // takes at least two.
  if (more) flags |= MORE;

  ByteWriter w(out);
  // From here on the order of the writes is the format: Decode reads the parts in the same order,
  // with nothing but the flags to tell it which are there.
  w.U8(flags);
  if (more) w.U8(more);
  if (flags & STEP) w.F32(frameSeconds);
  if (flags & REAL) w.F64(realSeconds);
  if (flags & MOUSE) WriteVector(w, frame.mousePosition);
  if (buttonsChanged) {
    int count = 0;
    for (int i = 0; i < BUTTON_COUNT; ++i) count += ButtonHeld(frame.buttons, i) != ButtonHeld(last_.buttons, i);
    w.VarUint(static_cast<std::uint64_t>(count));
    // Indices are written as gaps from the one before, which keeps most of them short. If buttons
    // 3, 10 and 11 flip, the record holds the count 3 and then 3, 7, 1. Only the first gap can be
    // 0, for button 0.
    int previous = 0;
    for (int i = 0; i < BUTTON_COUNT; ++i) {
      if (ButtonHeld(frame.buttons, i) == ButtonHeld(last_.buttons, i)) continue;
      w.VarUint(static_cast<std::uint64_t>(i - previous));
      previous = i;
    }
  }
  if (axesChanged) {
    int count = 0;
    for (int i = 0; i < AXIS_COUNT; ++i) count += !SameFloat(Axis(frame, i), Axis(last_, i));
    w.VarUint(static_cast<std::uint64_t>(count));
    int previous = 0;
    for (int i = 0; i < AXIS_COUNT; ++i) {
      if (SameFloat(Axis(frame, i), Axis(last_, i))) continue;
      // The same gaps as for buttons, but each is followed by the axis's new value, since a float
      // cannot just be flipped.
      w.VarUint(static_cast<std::uint64_t>(i - previous));
      w.F32(Axis(frame, i));
      previous = i;
    }
  }
  if (flags & TOUCHES) {
    // Touches are written as the full list, not as differences, so a count of 0 is how the last
    // finger's lifting is told.
    const std::size_t count = std::min(frame.touches.size(), MAX_TOUCHES);
    w.VarUint(count);
    for (std::size_t i = 0; i < count; ++i) {
      const Touch& t = frame.touches[i];
      w.VarInt(t.fingerId);
      w.U8(static_cast<std::uint8_t>(t.phase));
      WriteVector(w, t.position);
      WriteVector(w, t.deltaPosition);
    }
  }
  // Text belongs to one frame and is not kept in last_, so typing the same text twice writes it
  // twice.
  if (flags & TEXT) w.String(Clip(text, MAX_TEXT));
  if (more & SCROLL) WriteVector(w, frame.scrollDelta);
  if (more & TILT) {
    w.F32(frame.acceleration.x);
    w.F32(frame.acceleration.y);
    w.F32(frame.acceleration.z);
  }
  if (more & JOYSTICKS) {
    const std::size_t count = std::min<std::size_t>(frame.joystickNames.size(), InputKey::JOYSTICK_COUNT);
    w.VarUint(count);
    for (std::size_t i = 0; i < count; ++i) w.String(Clip(frame.joystickNames[i], MAX_NAME));
  }

  // Only what changed is copied, so the vectors keep their room from frame to frame.
  if (buttonsChanged) last_.buttons = frame.buttons;
  if (axesChanged) std::memcpy(last_.joystickAxes, frame.joystickAxes, sizeof frame.joystickAxes);
  if (flags & TOUCHES) last_.touches = frame.touches;
  if (more & JOYSTICKS) last_.joystickNames = frame.joystickNames;
  last_.mousePosition = frame.mousePosition;
  last_.scrollDelta = frame.scrollDelta;
  last_.acceleration = frame.acceleration;
  lastSeconds_ = frameSeconds;
  fresh_ = false;
}

// Changes last_ as it reads, but writes frame only once the whole record has been read well. The
// step is filled along the way, so its values count only when the result is true.
bool FrameCodec::Decode(ByteReader& in, InputFrame& frame, FrameStep& step) {
  const std::uint8_t flags = in.U8();
  const std::uint8_t more = (flags & MORE) ? in.U8() : 0;
  // A MORE flag followed by an empty second byte is refused too, as Encode sets MORE only when
  // that byte holds something.
  if (!in.Ok() || (more & ~KNOWN_MORE) || ((flags & MORE) && !more)) {
    in.Fail();
    return false;
  }
  if (more & FRESH) {
    last_ = InputFrame{};
    lastSeconds_ = 0;
  } else if (fresh_) {
    // The first record of a recording always starts afresh.
    in.Fail();
    return false;
  }
  fresh_ = false;
  // Without STEP the step of the record before still holds, which is why it lives in the codec.
  if (flags & STEP) lastSeconds_ = in.F32();
  step.frameSeconds = lastSeconds_;
  step.realSeconds = (flags & REAL) ? in.F64() : -1;
  if (!std::isfinite(step.frameSeconds) || step.frameSeconds < 0 || std::isnan(step.realSeconds)) {
    in.Fail();
    return false;
  }
  if (flags & MOUSE) last_.mousePosition = ReadVector2(in);
  if (flags & BUTTONS) {
    const std::uint64_t count = in.VarUint();
    // Failing the reader also ends the loop below before its first pass, so a huge count costs no
    // work.
    if (count > static_cast<std::uint64_t>(BUTTON_COUNT)) in.Fail();
    std::uint64_t index = 0;
    for (std::uint64_t k = 0; k < count && in.Ok(); ++k) {
      const std::uint64_t gap = in.VarUint();
      // Undoes the gaps: 3, 7, 1 add up to the buttons 3, 10 and 11.
      index += gap;
      // Each flipped button comes once, in rising order.
      if ((k > 0 && gap == 0) || index >= static_cast<std::uint64_t>(BUTTON_COUNT)) in.Fail();
      else FlipButton(last_.buttons, static_cast<int>(index));
    }
  }
  if (flags & AXES) {
    const std::uint64_t count = in.VarUint();
    if (count > static_cast<std::uint64_t>(AXIS_COUNT)) in.Fail();
    std::uint64_t index = 0;
    for (std::uint64_t k = 0; k < count && in.Ok(); ++k) {
      const std::uint64_t gap = in.VarUint();
      index += gap;
      const float value = in.F32();
      if ((k > 0 && gap == 0) || index >= static_cast<std::uint64_t>(AXIS_COUNT) || !std::isfinite(value)) in.Fail();
      else Axis(last_, static_cast<int>(index)) = value;
    }
  }
  if (flags & TOUCHES) {
    const std::uint64_t count = in.VarUint();
    if (count > MAX_TOUCHES) in.Fail();
    // The record carries the whole list, so the old touches go first.
    last_.touches.clear();
    for (std::uint64_t k = 0; k < count && in.Ok(); ++k) {
      Touch t;
      const std::int64_t finger = in.VarInt();
      const std::uint8_t phase = in.U8();
      t.position = ReadVector2(in);
      t.deltaPosition = ReadVector2(in);
      // Both values are checked before the casts below: the finger has to fit an int and the phase
      // has to be a known one. The test takes Canceled as the highest phase, so one added after it
      // would be refused.
      if (finger < INT32_MIN || finger > INT32_MAX || phase > static_cast<std::uint8_t>(TouchPhase::Canceled)) {
        in.Fail();
        break;
      }
      t.fingerId = static_cast<int>(finger);
      t.phase = static_cast<TouchPhase>(phase);
      last_.touches.push_back(t);
    }
  }
  // The caller may pass the same step for each frame, and text from an earlier one must not be
  // typed again.
  step.text.clear();
  if (flags & TEXT) in.String(step.text, MAX_TEXT);
  if (more & SCROLL) last_.scrollDelta = ReadVector2(in);
  if (more & TILT) {
    const float x = in.F32();
    const float y = in.F32();
    last_.acceleration = {x, y, in.F32()};
  }
  if (more & JOYSTICKS) {
    const std::uint64_t count = in.VarUint();
    if (count > static_cast<std::uint64_t>(InputKey::JOYSTICK_COUNT)) in.Fail();
    // A refused count gives an empty list here, so the size is never taken from a bad record.
    last_.joystickNames.resize(in.Ok() ? static_cast<std::size_t>(count) : 0);
    for (auto& name : last_.joystickNames)
      if (!in.String(name, MAX_NAME)) break;
  }
  // The reader stays failed after its first failure, so this one test covers the reads above that
  // were not checked on the spot.
  if (!in.Ok()) return false;
  frame = last_;
  return true;
}

}  // namespace quillow
