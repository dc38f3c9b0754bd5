/*
 * Answers questions about keys, named buttons, axes, mouse and touches from two snapshots,
 * current_ and previous_, which BeginFrame renews in the world's input phase. The calls that feed
 * input in change pending_, latched_ and the touch queue, so their effect shows from the next
 * BeginFrame that is not a replay. A press or a release is a difference between the two snapshots.
 * Named buttons and axes go through bindings_, which SetSettings parses from the settings table
 * beforehand.
 */
#include "platform/input/InputManager.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/input/DefaultInputSettings.h"

namespace quillow {

namespace {

bool ValidJoystick(int joystick) { return joystick >= 1 && joystick <= InputKey::JOYSTICK_COUNT; }

bool Lifted(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

// The result points into the vector, so it is good only until that vector changes.
const Touch* FindFinger(const std::vector<Touch>& touches, int fingerId) {
  for (const auto& t : touches)
    if (t.fingerId == fingerId) return &t;
  return nullptr;
}

// A finger listed as Ended or Canceled counts as up, although it is still in that frame's list.
bool WasDown(const std::vector<Touch>& touches, int fingerId) {
  const Touch* t = FindFinger(touches, fingerId);
  return t && !Lifted(t->phase);
}

}  // namespace

bool InputManager::Buttons::Any() const {
  if (keys.any() || mouse.any()) return true;
  for (const auto& j : joystick)
    if (j.any()) return true;
  return false;
}

InputManager::InputManager(World& world) : world_(world) {
  SetSettings(DefaultInputSettings());
  // The hook captures this, so the manager must stay at its address for as long as the world can
  // run the hook.
  world.AddFrameHook(FramePhase::Input, [this] { BeginFrame(); });
}

void InputManager::SetSettings(InputSettings settings) {
  settings_ = std::move(settings);
  bindings_.clear();
  // Cleared before the loop: a new table gets its warnings afresh, and those the loop gives are
  // remembered.
  warned_.clear();
  for (const auto& axis : settings_.Axes()) {
    auto parse = [&](const std::string& keyName) -> std::optional<InputKey> {
      // An empty name is an unused slot and passes silently. An unknown name leaves its slot empty
      // too, so the entry's other keys keep working.
      if (keyName.empty()) return std::nullopt;
      auto key = InputKey::Parse(keyName);
      if (!key)
        WarnOnce("settings:" + axis.name + ":" + keyName,
                 fmt::format("Input settings: \"{}\" names an unknown key \"{}\"", axis.name, keyName));
      return key;
    };
    Binding b{axis.type,
              parse(axis.negativeButton),
              parse(axis.positiveButton),
              parse(axis.altNegativeButton),
              parse(axis.altPositiveButton),
              std::max(0.0f, axis.dead),
              axis.sensitivity,
              axis.invert,
              axis.axis,
              axis.joyNum};
    // Entries that share a name are kept in table order, which decides ties in GetAxis.
    bindings_[axis.name].push_back(b);
  }
}

// --- frame ---------------------------------------------------------------------------------------

void InputManager::ReplayNextFrame(const FrameState& frame) {
  // Holds one frame only: a second call before the next BeginFrame replaces the first.
  replayed_ = frame;
  replayDue_ = true;
}

void InputManager::ReplayFrameBefore(const FrameState& frame) {
  // The next BeginFrame moves this into previous_, so the frame after it finds its presses,
  // releases and mouse movement by comparing with the given state.
  current_ = frame;
  started_ = true;
}

void InputManager::BeginFrame() {
  if (replayDue_) {
    // The recorded state already holds what the host's input became (latched presses, touches
    // driving the mouse), so it is taken over without any of that.
    std::swap(previous_, current_);
    // pending_, latched_ and the touch queue are left as they are, so input fed in during a replay
    // waits for the first frame that is not replayed.
    current_ = replayed_;
    replayDue_ = false;
    if (!started_) previous_.mousePosition = current_.mousePosition;
    started_ = true;
    return;
  }
  // Must come before NextTouches, which compares the new touches with previous_.touches.
  previous_ = std::move(current_);
  current_ = pending_;
  // A key pressed and let go between two frames is already up in pending_, but its latched bit
  // holds it down for this one frame. The next frame finds the bit gone and reports the release.
  for (int i = 0; i < InputKey::JOYSTICK_COUNT + 1; ++i) current_.buttons.joystick[i] |= latched_.joystick[i];
  current_.buttons.keys |= latched_.keys;
  current_.buttons.mouse |= latched_.mouse;
  latched_ = Buttons{};
  // Scrolling is an amount per frame, unlike held keys and stick positions, which stay in pending_
  // until they are changed.
  pending_.scrollDelta = {0, 0};

  current_.touches = NextTouches();
  if (simulateMouseWithTouches_ && !current_.touches.empty()) {
    const Touch& first = current_.touches.front();
    current_.mousePosition = first.position;
    // Written to pending_ as well, so the mouse stays where the finger was once it is gone instead
    // of jumping back to the position set earlier.
    pending_.mousePosition = first.position;
    // Only a finger that has just come down presses; one that becomes the first because the
    // pressing finger lifted was never a press of its own, and must not click where it rests.
    const bool arrived = first.phase == TouchPhase::Began || !WasDown(previous_.touches, first.fingerId);
    // Say fingers 1 and 2 are down and 1 lifts: that frame has 1 as Ended, so the button is not
    // set and mouseFinger_ becomes -1. In the next frame 2 is first, but it was down before and is
    // not mouseFinger_, so it moves the mouse without pressing. A finger that did press matches
    // mouseFinger_ and keeps the button held while it stays first.
    if (!Lifted(first.phase) && (arrived || first.fingerId == mouseFinger_)) {
      current_.buttons.mouse.set(0);
      mouseFinger_ = first.fingerId;
    } else {
      mouseFinger_ = -1;
    }
  } else {
    mouseFinger_ = -1;
  }
  // The very first frame has nothing to compare with: whatever is held then was not pressed
  // before, but the mouse did not move either.
  if (!started_) previous_.mousePosition = current_.mousePosition;
  started_ = true;
}

// Builds this frame's touches in an order that matters: take one queued list or carry the old
// fingers on, end the taps begun last frame, drop unseen cancelled fingers, then turn unseen
// lifted fingers into new taps. Uses up at most one queued list per frame. A queued list that is
// empty means no fingers, whereas an empty queue means no change.
std::vector<Touch> InputManager::NextTouches() {
  std::vector<Touch> touches;
  if (!touchQueue_.empty()) {
    touches = std::move(touchQueue_.front());
    touchQueue_.pop_front();
    for (auto& t : touches) {
      const Touch* before = FindFinger(previous_.touches, t.fingerId);
      // Fills in a movement the host left at zero: from (10, 10) to (14, 10) gives (4, 0). A delta
      // the host did supply is kept, and a finger that has just begun has no earlier position to
      // measure from.
      if (before && t.phase != TouchPhase::Began && t.deltaPosition == Vector2{0, 0})
        t.deltaPosition = t.position - before->position;
    }
  } else {
    // Nobody said otherwise: fingers still down stay where they were.
    for (const auto& t : previous_.touches) {
      // A lifted finger is reported for one frame and then leaves the list.
      if (Lifted(t.phase)) continue;
      touches.push_back({t.fingerId, t.position, {0, 0}, TouchPhase::Stationary});
    }
  }
  for (const Touch& quick : endNext_) {
    auto it =
        std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == quick.fingerId; });
    // The finger is usually here as Stationary, carried over from its Began frame. If a queued
    // list left it out, it is added back so that its Began is still followed by an Ended.
    if (it != touches.end()) it->phase = TouchPhase::Ended;
    else touches.push_back({quick.fingerId, quick.position, {0, 0}, TouchPhase::Ended});
  }
  // Emptied before the loop below puts this frame's quick taps in for the next one.
  endNext_.clear();
  // A host that samples once per frame sees a quick tap only as a lifted finger. Like a key let
  // go before the frame, it still counts: it begins in this frame and ends in the next. A finger
  // cancelled before it was ever seen is nothing at all.
  std::erase_if(touches, [&](const Touch& t) {
    return t.phase == TouchPhase::Canceled && !WasDown(previous_.touches, t.fingerId);
  });
  for (Touch& t : touches) {
    if (t.phase != TouchPhase::Ended || WasDown(previous_.touches, t.fingerId)) continue;
    t.phase = TouchPhase::Began;
    t.deltaPosition = {0, 0};
    // Finger 3, first seen as Ended, is Began in this frame. In the next it is set to Ended from
    // this list, and WasDown is then true, so it does not begin again.
    endNext_.push_back(t);
  }
  return touches;
}

// --- named buttons and axes ---------------------------------------------------------------------

const std::vector<InputManager::Binding>* InputManager::FindBindings(std::string_view name, const char* kind) {
  // The pointer returned stays valid until SetSettings clears bindings_.
  if (auto it = bindings_.find(name); it != bindings_.end()) return &it->second;
  // One line per name, whether it was asked for as a button or as an axis.
  WarnOnce(fmt::format("name:{}", name),
           fmt::format("Input {} \"{}\" is not defined in the input settings", kind, name));
  return nullptr;
}

// Looks at each key by itself, so with "Submit" held by return, pressing enter counts as a new
// press. The negative keys count too, while stick and mouse movement entries are skipped: a
// trigger bound as an axis does not answer here.
bool InputManager::GetButtonDown(std::string_view buttonName) {
  const auto* bindings = FindBindings(buttonName, "button");
  if (!bindings) return false;
  for (const auto& b : *bindings) {
    if (b.type != InputAxisType::KeyOrMouseButton) continue;
    for (const auto* key : {&b.positive, &b.altPositive, &b.negative, &b.altNegative})
      if (*key && WentDown(**key)) return true;
  }
  return false;
}

// True when one of the keys is let go, even if another still holds the button and GetButton stays
// true.
bool InputManager::GetButtonUp(std::string_view buttonName) {
  const auto* bindings = FindBindings(buttonName, "button");
  if (!bindings) return false;
  for (const auto& b : *bindings) {
    if (b.type != InputAxisType::KeyOrMouseButton) continue;
    for (const auto* key : {&b.positive, &b.altPositive, &b.negative, &b.altNegative})
      if (*key && WentUp(**key)) return true;
  }
  return false;
}

bool InputManager::GetButton(std::string_view buttonName) {
  const auto* bindings = FindBindings(buttonName, "button");
  if (!bindings) return false;
  for (const auto& b : *bindings) {
    if (b.type != InputAxisType::KeyOrMouseButton) continue;
    for (const auto* key : {&b.positive, &b.altPositive, &b.negative, &b.altNegative})
      if (*key && Held(current_.buttons, **key)) return true;
  }
  return false;
}

float InputManager::GetAxis(std::string_view axisName) {
  const auto* bindings = FindBindings(axisName, "axis");
  if (!bindings) return 0.0f;
  float best = 0.0f;
  for (const auto& b : *bindings) {
    const float v = AxisValue(b);
    // Compares sizes without sign, so the left arrow at -1 beats a stick at 0.4. On a tie the
    // entry that comes first in the table wins.
    if (std::fabs(v) > std::fabs(best)) best = v;
  }
  return best;
}

float InputManager::AxisValue(const Binding& b) const {
  float value = 0.0f;
  switch (b.type) {
    case InputAxisType::KeyOrMouseButton: {
      auto held = [&](const std::optional<InputKey>& key) { return key && Held(current_.buttons, *key); };
      // Opposite keys held together cancel out to 0. Two keys for the same direction still give 1,
      // not 2.
      value = (held(b.positive) || held(b.altPositive) ? 1.0f : 0.0f) -
              (held(b.negative) || held(b.altNegative) ? 1.0f : 0.0f);
      break;
    }
    case InputAxisType::MouseMovement: {
      const Vector2 delta = current_.mousePosition - previous_.mousePosition;
      const float raw = b.axis == 0 ? delta.x : b.axis == 1 ? delta.y : b.axis == 2 ? current_.scrollDelta.y : 0.0f;
      // Not clamped, unlike a stick: a movement of 30 at sensitivity 0.1 gives 3.
      value = raw * b.sensitivity;
      break;
    }
    case InputAxisType::JoystickAxis: {
      if (b.axis < 0 || b.axis >= InputKey::JOYSTICK_AXIS_COUNT) return 0.0f;
      float raw = 0.0f;
      if (b.joyNum == 0) {
        for (int j = 1; j <= InputKey::JOYSTICK_COUNT; ++j) {
          // With any joystick allowed, the one pushed furthest wins; joysticks are not added
          // together. Slot 0 is skipped because joysticks are numbered from 1.
          const float v = current_.joystickAxes[j][b.axis];
          if (std::fabs(v) > std::fabs(raw)) raw = v;
        }
      } else if (ValidJoystick(b.joyNum)) {
        raw = current_.joystickAxes[b.joyNum][b.axis];
      }
      raw = std::clamp(raw, -1.0f, 1.0f);
      // The dead zone cuts off and does not rescale: with 0.19, a raw 0.15 reads 0 but 0.5 stays
      // 0.5. It is tested before the sensitivity, so scaling does not change which raw values
      // count as rest.
      if (std::fabs(raw) < b.dead) raw = 0.0f;
      value = std::clamp(raw * b.sensitivity, -1.0f, 1.0f);
      break;
    }
  }
  // Applies to each type of entry. A stick pushed up reports -0.8, and the inverted "Vertical"
  // entry turns that into 0.8.
  return b.invert ? -value : value;
}

// --- keys and mouse ------------------------------------------------------------------------------

std::optional<InputKey> InputManager::ParseKeyWarned(std::string_view keyName) {
  auto key = InputKey::Parse(keyName);
  if (!key) WarnOnce(fmt::format("key:{}", keyName), fmt::format("Input key \"{}\" is not a known key name", keyName));
  return key;
}

// Uses the key's numbers as indexes without checking them. They are in range because keys come
// from InputKey::Parse or from callers that check first; a new caller has to do the same.
bool InputManager::Held(const Buttons& state, const InputKey& key) {
  switch (key.kind) {
    case InputKey::Kind::Keyboard:
      return state.keys.test(static_cast<std::size_t>(key.code));
    case InputKey::Kind::Mouse:
      return state.mouse.test(static_cast<std::size_t>(key.code));
    case InputKey::Kind::JoystickButton:
      if (key.joystick != 0) return state.joystick[key.joystick].test(static_cast<std::size_t>(key.code));
      for (int j = 1; j <= InputKey::JOYSTICK_COUNT; ++j)
        if (state.joystick[j].test(static_cast<std::size_t>(key.code))) return true;
      return false;
  }
  return false;
}

bool InputManager::WentDown(const InputKey& key) const {
  if (key.kind == InputKey::Kind::JoystickButton && key.joystick == 0) {
    // Any joystick: a second pad pressing the button counts even while the first holds it.
    for (int j = 1; j <= InputKey::JOYSTICK_COUNT; ++j)
      if (WentDown(InputKey{key.kind, key.code, j})) return true;
    return false;
  }
  return Held(current_.buttons, key) && !Held(previous_.buttons, key);
}

// For any joystick, one pad letting go counts even while another still holds the button, so this
// and Held can both be true in the same frame.
bool InputManager::WentUp(const InputKey& key) const {
  if (key.kind == InputKey::Kind::JoystickButton && key.joystick == 0) {
    for (int j = 1; j <= InputKey::JOYSTICK_COUNT; ++j)
      if (WentUp(InputKey{key.kind, key.code, j})) return true;
    return false;
  }
  return !Held(current_.buttons, key) && Held(previous_.buttons, key);
}

// The name is parsed again on each call. An unknown one answers false and is warned about once.
bool InputManager::GetKeyDown(std::string_view keyName) {
  const auto key = ParseKeyWarned(keyName);
  return key && WentDown(*key);
}

bool InputManager::GetKeyUp(std::string_view keyName) {
  const auto key = ParseKeyWarned(keyName);
  return key && WentUp(*key);
}

bool InputManager::GetKey(std::string_view keyName) {
  const auto key = ParseKeyWarned(keyName);
  return key && Held(current_.buttons, *key);
}

bool InputManager::AnyKey() const { return current_.buttons.Any(); }

// Keeps only what is down now and was up in the previous frame: with "a" held, pressing "b" leaves
// just "b" and gives true. Touches count only through the mouse button they may press.
bool InputManager::AnyKeyDown() const {
  Buttons fresh;
  fresh.keys = current_.buttons.keys & ~previous_.buttons.keys;
  fresh.mouse = current_.buttons.mouse & ~previous_.buttons.mouse;
  for (int j = 0; j <= InputKey::JOYSTICK_COUNT; ++j)
    fresh.joystick[j] = current_.buttons.joystick[j] & ~previous_.buttons.joystick[j];
  return fresh.Any();
}

// A button number out of range is simply not pressed; unlike SetMouseButton, the three mouse
// queries give no warning.
bool InputManager::GetMouseButtonDown(int button) const {
  return button >= 0 && button < InputKey::MOUSE_BUTTON_COUNT && WentDown(InputKey{InputKey::Kind::Mouse, button, 0});
}

bool InputManager::GetMouseButtonUp(int button) const {
  return button >= 0 && button < InputKey::MOUSE_BUTTON_COUNT && WentUp(InputKey{InputKey::Kind::Mouse, button, 0});
}

bool InputManager::GetMouseButton(int button) const {
  return button >= 0 && button < InputKey::MOUSE_BUTTON_COUNT &&
         Held(current_.buttons, InputKey{InputKey::Kind::Mouse, button, 0});
}

// --- touches and device --------------------------------------------------------------------------

Touch InputManager::GetTouch(int index) {
  if (index >= 0 && index < TouchCount()) return current_.touches[static_cast<std::size_t>(index)];
  WarnOnce(fmt::format("touch:{}", index), fmt::format("Touch index {} is out of range", index));
  return Touch{-1, {0, 0}, {0, 0}, TouchPhase::Ended};
}

bool InputManager::TouchSupported() const { return world_.System().SupportsTouch(); }

// --- scripting -----------------------------------------------------------------------------------

void InputManager::SetButton(Buttons& held, Buttons& latched, const InputKey& key, bool down) {
  const auto bit = static_cast<std::size_t>(key.code);
  switch (key.kind) {
    case InputKey::Kind::Keyboard:
      held.keys.set(bit, down);
      if (down) latched.keys.set(bit);
      break;
    case InputKey::Kind::Mouse:
      held.mouse.set(bit, down);
      if (down) latched.mouse.set(bit);
      break;
    case InputKey::Kind::JoystickButton:
      // "joystick button 3" has no joystick of its own; the first one stands for it.
      held.joystick[key.joystick == 0 ? 1 : key.joystick].set(bit, down);
      if (down) latched.joystick[key.joystick == 0 ? 1 : key.joystick].set(bit);
      break;
  }
}

// False means the name is unknown and nothing was changed.
bool InputManager::SetKey(std::string_view keyName, bool down) {
  const auto key = ParseKeyWarned(keyName);
  if (!key) return false;
  SetButton(pending_.buttons, latched_, *key, down);
  return true;
}

void InputManager::SetMouseButton(int button, bool down) {
  if (button < 0 || button >= InputKey::MOUSE_BUTTON_COUNT) {
    WarnOnce(fmt::format("mouse:{}", button), fmt::format("Mouse button {} does not exist", button));
    return;
  }
  SetButton(pending_.buttons, latched_, InputKey{InputKey::Kind::Mouse, button, 0}, down);
}

void InputManager::SetMousePosition(Vector2 position) { pending_.mousePosition = position; }

// Replaces the amount set earlier, so a host that gets several wheel steps within a frame has to
// pass their sum.
void InputManager::SetMouseScrollDelta(Vector2 delta) { pending_.scrollDelta = delta; }

void InputManager::SetJoystickButton(int joystick, int button, bool down) {
  if (!ValidJoystick(joystick) || button < 0 || button >= InputKey::JOYSTICK_BUTTON_COUNT) {
    WarnOnce(fmt::format("joybutton:{}:{}", joystick, button),
             fmt::format("Joystick {} button {} does not exist", joystick, button));
    return;
  }
  SetButton(pending_.buttons, latched_, InputKey{InputKey::Kind::JoystickButton, button, joystick}, down);
}

void InputManager::SetJoystickAxis(int joystick, int axis, float value) {
  // Infinite and NaN values are refused here along with bad numbers. A finite value beyond -1..1
  // is stored as it is and clamped when AxisValue reads it.
  if (!ValidJoystick(joystick) || axis < 0 || axis >= InputKey::JOYSTICK_AXIS_COUNT || !std::isfinite(value)) {
    WarnOnce(fmt::format("joyaxis:{}:{}", joystick, axis),
             fmt::format("Joystick {} axis {} does not exist", joystick, axis));
    return;
  }
  pending_.joystickAxes[joystick][axis] = value;
}

void InputManager::SetJoystickNames(std::vector<std::string> names) { pending_.joystickNames = std::move(names); }

void InputManager::SetAcceleration(Vector3 acceleration) { pending_.acceleration = acceleration; }

// Drops the lists still waiting, including those of a ScriptTap, so the last call before a frame
// decides what it sees. QueueTouches adds a further frame instead.
void InputManager::SetTouches(std::vector<Touch> touches) {
  touchQueue_.clear();
  touchQueue_.push_back(std::move(touches));
}

void InputManager::QueueTouches(std::vector<Touch> touches) { touchQueue_.push_back(std::move(touches)); }

// Takes two frames after whatever is already queued: the finger comes down in one and lifts in the
// next. Where touches drive the mouse and this finger is first in the list, it also clicks button
// 0.
void InputManager::ScriptTap(Vector2 position, int fingerId) {
  QueueTouches({Touch{fingerId, position, {0, 0}, TouchPhase::Began}});
  QueueTouches({Touch{fingerId, position, {0, 0}, TouchPhase::Ended}});
}

// Changes only what is to come: current_ stays as it is, so the next live frame sees held keys go
// up as ordinary releases. Mouse position, joystick names and acceleration are kept.
void InputManager::ReleaseAll() {
  pending_.buttons = Buttons{};
  latched_ = Buttons{};
  for (auto& axes : pending_.joystickAxes) std::fill(std::begin(axes), std::end(axes), 0.0f);
  pending_.scrollDelta = {0, 0};
  touchQueue_.clear();
  // A finger waiting here is still down in current_ and gets Canceled below; left in this list, it
  // would be turned into Ended by NextTouches.
  endNext_.clear();
  std::vector<Touch> lifted;
  for (const auto& t : current_.touches)
    if (!Lifted(t.phase)) lifted.push_back({t.fingerId, t.position, {0, 0}, TouchPhase::Canceled});
  // These fingers were down in the frame before, so NextTouches passes their Canceled on instead
  // of dropping it.
  if (!lifted.empty()) touchQueue_.push_back(std::move(lifted));
}

void InputManager::WarnOnce(const std::string& key, const std::string& message) {
  // insert reports true only for a key not yet in the set. The prefixes, such as "name:" and
  // "key:", keep the different kinds of warning from silencing each other.
  if (warned_.insert(key).second) world_.Log().Warning(message);
}

}  // namespace quillow
