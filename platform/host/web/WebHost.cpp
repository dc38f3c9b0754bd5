/*
 * Runs a World inside a browser page: page events become engine input, and each animation frame
 * steps the world and draws it on a canvas. Start makes the host the current one and hooks up the
 * page's listeners, which call the exported C functions at the end; these pass each call on to the
 * current host. OnFrame then follows the canvas size, polls the gamepads, steps and presents, in
 * that order. Pointer positions are converted with the canvas size measured last, so that has to
 * be measured before the first event.
 */
#include "platform/host/web/WebHost.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>

#include "platform/input/GamepadLayout.h"
#include "platform/input/InputManager.h"
#include "platform/render/Compositor.h"
#include "platform/replay/InputRecorder.h"
#include "platform/ui/EventSystem.h"

namespace quillow {

namespace {

// The host that the exported functions pass their calls to. It is null until Start, and until then
// those calls do nothing; a later Start by another host takes its place.
WebHost* current = nullptr;

// The canvas's size in CSS pixels and the device-pixel ratio.
// clang-format off
EM_JS(void, quillow_canvas_metrics, (const char* selector, double* out), {
  const canvas = document.querySelector(UTF8ToString(selector));
  const rect = canvas ? canvas.getBoundingClientRect() : { width: 1, height: 1 };
  HEAPF64[out >> 3] = Math.max(1, rect.width);
  HEAPF64[(out >> 3) + 1] = Math.max(1, rect.height);
  HEAPF64[(out >> 3) + 2] = window.devicePixelRatio || 1;
  // A CSS pixel is a 96th of an inch on a desk and about a 160th on a phone or tablet held in
  // the hand (a coarse pointer: touch).
  HEAPF64[(out >> 3) + 3] = window.matchMedia && window.matchMedia("(pointer: coarse)").matches ? 160 : 96;
});

// Takes width * height * 4 bytes, top row first. Setting a canvas's size clears it, so it is set
// only on a change. The view of the module's memory is made anew each time because growing memory
// replaces the buffer, and putImageData copies the pixels before it returns, so the caller may
// reuse them.
EM_JS(void, quillow_canvas_draw, (const char* selector, const void* pixels, int width, int height), {
  const canvas = document.querySelector(UTF8ToString(selector));
  if (!canvas) return;
  if (canvas.width !== width) canvas.width = width;
  if (canvas.height !== height) canvas.height = height;
  if (!canvas.quillowContext) canvas.quillowContext = canvas.getContext("2d", { alpha: false });
  const bytes = new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4);
  canvas.quillowContext.putImageData(new ImageData(bytes, width, height), 0, 0);
});

// The page's events, handed to the host with CSS pixels relative to the canvas. Touches call
// with phase 0 began, 1 moved, 2 ended (cancelled ones end too).
EM_JS(void, quillow_listen, (const char* selector), {
  const canvas = document.querySelector(UTF8ToString(selector));
  const at = (e) => { const r = canvas.getBoundingClientRect(); return [e.clientX - r.left, e.clientY - r.top]; };
  canvas.addEventListener("mousemove", (e) => { const p = at(e); _quillow_web_mouse_move(p[0], p[1]); });
  canvas.addEventListener("mousedown", (e) => { const p = at(e); _quillow_web_mouse_button(e.button, 1, p[0], p[1]); e.preventDefault(); });
  window.addEventListener("mouseup", (e) => { const p = at(e); _quillow_web_mouse_button(e.button, 0, p[0], p[1]); });
  canvas.addEventListener("contextmenu", (e) => e.preventDefault());
  canvas.addEventListener("wheel", (e) => { _quillow_web_wheel(e.deltaX, e.deltaY); e.preventDefault(); }, { passive: false });
  const touches = (phase) => (e) => {
    for (const t of e.changedTouches) { const p = at(t); _quillow_web_touch(t.identifier, phase, p[0], p[1]); }
    e.preventDefault();
  };
  canvas.addEventListener("touchstart", touches(0), { passive: false });
  canvas.addEventListener("touchmove", touches(1), { passive: false });
  canvas.addEventListener("touchend", touches(2), { passive: false });
  canvas.addEventListener("touchcancel", touches(2), { passive: false });
  const key = (down) => (e) => {
    const code = allocateUTF8(e.code || "");
    const name = allocateUTF8(e.key || "");
    _quillow_web_key(code, name, down, e.repeat ? 1 : 0, (e.ctrlKey || e.metaKey || e.altKey) ? 1 : 0);
    _free(code);
    _free(name);
    if (!e.ctrlKey && !e.metaKey && e.code !== "F5" && e.code !== "F12") e.preventDefault();
  };
  window.addEventListener("keydown", key(1));
  window.addEventListener("keyup", key(0));
  window.addEventListener("blur", () => _quillow_web_blur());
  const frame = (time) => {
    _quillow_web_frame(time);
    const page = window.quillowPage;
    if (page) {
      // Filled once: the page has to start with firstFrameMs at null and its start time in
      // started.
      if (page.firstFrameMs === null) page.firstFrameMs = performance.now() - page.started;
      // The last frames' own work in milliseconds, for the benchmark page.
      page.frameWork = page.frameWork || [];
      // Read after the frame call has returned, so it is the time of the frame just done.
      page.frameWork.push(_quillow_web_last_frame_work_ms());
      // Keeps the newest 600 values, ten seconds at 60 frames a second.
      if (page.frameWork.length > 600) page.frameWork.shift();
      page.framesDrawn = (page.framesDrawn || 0) + 1;
    }
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
});
// clang-format on

// The engine's name for a key (KeyboardEvent.code first, so the layout does not matter).
std::string KeyName(const std::string& code, const std::string& key) {
  // "KeyW" gives "w": the fourth letter, moved to lower case.
  if (code.size() == 4 && code.rfind("Key", 0) == 0) return std::string(1, static_cast<char>(code[3] - 'A' + 'a'));
  // "Digit7" gives "7", also with shift held, when the character itself would be another.
  if (code.size() == 6 && code.rfind("Digit", 0) == 0) return std::string(1, code[5]);
  static const std::map<std::string, const char*> names{
      {"Escape", "escape"},
      {"Enter", "return"},
      {"Space", "space"},
      {"Backspace", "backspace"},
      {"Tab", "tab"},
      {"Delete", "delete"},
      {"ArrowUp", "up"},
      {"ArrowDown", "down"},
      {"ArrowLeft", "left"},
      {"ArrowRight", "right"},
      {"ShiftLeft", "left shift"},
      {"ShiftRight", "right shift"},
      {"ControlLeft", "left ctrl"},
      {"ControlRight", "right ctrl"},
      {"AltLeft", "left alt"},
      {"AltRight", "right alt"},
      {"Home", "home"},
      {"End", "end"},
      {"PageUp", "page up"},
      {"PageDown", "page down"},
      {"Insert", "insert"},
      {"NumpadEnter", "enter"},
      {"F1", "f1"},
      {"F2", "f2"},
      {"F3", "f3"},
      {"F4", "f4"},
      {"F5", "f5"},
      {"F6", "f6"},
      {"F7", "f7"},
      {"F8", "f8"},
      {"F9", "f9"},
      {"F10", "f10"},
      {"F11", "f11"},
      {"F12", "f12"},
      {"Minus", "-"},
      {"Period", "."},
      {"Comma", ","},
  };
  // A code missing from the table falls through to the character: "Numpad5" with the key "5" gives
  // "5".
  if (auto it = names.find(code); it != names.end()) return it->second;
  // Keys without a code (some virtual keyboards) by the character they give.
  if (key.size() == 1 && std::isalnum(static_cast<unsigned char>(key[0])))
    return std::string(1, static_cast<char>(std::tolower(static_cast<unsigned char>(key[0]))));
  // An empty name tells OnKey that the engine has no name for this key, and the key is dropped.
  return {};
}

// The Gamepad API's standard mapping, button by button.
constexpr int STANDARD_BUTTONS[] = {
    GamepadLayout::BUTTON_A,
    GamepadLayout::BUTTON_B,
    GamepadLayout::BUTTON_X,
    GamepadLayout::BUTTON_Y,
    GamepadLayout::BUTTON_LEFT_SHOULDER,
    GamepadLayout::BUTTON_RIGHT_SHOULDER,
    -1 /* left trigger: an axis */,
    -1 /* right trigger */,
    GamepadLayout::BUTTON_BACK,
    GamepadLayout::BUTTON_START,
    GamepadLayout::BUTTON_LEFT_STICK,
    GamepadLayout::BUTTON_RIGHT_STICK,
    GamepadLayout::BUTTON_DPAD_UP,
    GamepadLayout::BUTTON_DPAD_DOWN,
    GamepadLayout::BUTTON_DPAD_LEFT,
    GamepadLayout::BUTTON_DPAD_RIGHT,
};

}  // namespace

WebHost::WebHost(World& world, std::string canvasSelector) : world_(world), canvas_(std::move(canvasSelector)) {}

// To be called once, as each call adds another set of listeners and another frame loop. The size
// is measured before listening because ToScreen divides by it.
void WebHost::Start() {
  current = this;
  world_.Get<Compositor>().SetAlwaysOn(true);
  FollowCanvasSize();
  quillow_listen(canvas_.c_str());
}

// Scales CSS pixels to screen pixels and turns y over, as the engine counts from the bottom. On a
// 400x300 canvas with an 800x600 screen, (100, 50) becomes (200, 499): 600 - 1 - 50 * 2.
Vector2 WebHost::ToScreen(double cssX, double cssY) const {
  const double sx = world_.Screen().Width() / cssWidth_;
  const double sy = world_.Screen().Height() / cssHeight_;
  return Vector2(static_cast<float>(cssX * sx), static_cast<float>(world_.Screen().Height() - 1 - cssY * sy));
}

// Matches the screen to the canvas in device pixels. It runs every frame, so a resized window,
// zoom or a move to another display is picked up without an event of its own.
void WebHost::FollowCanvasSize() {
  double metrics[4] = {1, 1, 1, 96};
  quillow_canvas_metrics(canvas_.c_str(), metrics);
  cssWidth_ = metrics[0];
  cssHeight_ = metrics[1];
  // Adding 0.5 before the cast rounds to the nearest pixel: 333 CSS pixels at a ratio of 1.5 are
  // 499.5 and give 500. The clamp keeps a collapsed canvas from giving a screen of almost no size.
  const int width = std::clamp(static_cast<int>(metrics[0] * metrics[2] + 0.5), 64, 8192);
  const int height = std::clamp(static_cast<int>(metrics[1] * metrics[2] + 0.5), 64, 8192);
  if (width != world_.Screen().Width() || height != world_.Screen().Height()) world_.Screen().SetSize(width, height);
  // Dots per inch are the CSS pixels per inch times the device ratio: 160 * 3 = 480 on a phone, 96
  // on a desk at ratio 1.
  world_.Screen().SetDpi(static_cast<float>(metrics[3] * metrics[2]));
}

void WebHost::OnMouseMove(double x, double y) { world_.Get<InputManager>().SetMousePosition(ToScreen(x, y)); }

void WebHost::OnMouseButton(int button, bool down, double x, double y) {
  // The browser: 0 left, 1 middle, 2 right; the engine: 0 left, 1 right, 2 middle.
  const int engine = button == 0 ? 0 : button == 2 ? 1 : 2;
  InputManager& input = world_.Get<InputManager>();
  // The position goes in before the button, so the press counts where it happened even if no move
  // event came first.
  input.SetMousePosition(ToScreen(x, y));
  input.SetMouseButton(engine, down);
}

void WebHost::OnWheel(double dx, double dy) {
  // A wheel notch is about 100 CSS pixels; the engine counts notches, up positive.
  world_.Get<InputManager>().SetMouseScrollDelta({static_cast<float>(dx / 100.0), static_cast<float>(-dy / 100.0)});
}

// Keeps two maps: fingers_ from the browser's touch identifier to a small finger id, and touches_
// from that id to the finger's state. The browser's identifiers may be any number, so the game
// gets ids counted from 0 instead.
void WebHost::OnTouch(int identifier, int phase, double x, double y) {
  int id;
  if (auto it = fingers_.find(identifier); it != fingers_.end()) {
    id = it->second;
  } else {
    if (phase != 0) return;  // a finger we never saw begin
    // Takes the lowest id not in use: with fingers 0 and 1 down and 0 lifted, the next finger is 0
    // again.
    id = 0;
    while (touches_.count(id)) ++id;
    fingers_[identifier] = id;
  }
  Touch& t = touches_[id];
  t.fingerId = id;
  t.position = ToScreen(x, y);
  t.deltaPosition = {0, 0};
  t.phase = phase == 0 ? TouchPhase::Began : phase == 1 ? TouchPhase::Moved : TouchPhase::Ended;
  // Every change is a frame of its own, so a tap that begins and ends between two animation
  // frames still reaches the game as a begin and then an end.
  std::vector<Touch> list;
  // The list holds every finger that is down, not just the changed one; the others are in it as
  // Stationary.
  for (auto& [finger, touch] : touches_) list.push_back(touch);
  world_.Get<InputManager>().QueueTouches(list);
  // Done after queueing, so the list still shows the end of a lifted finger. Its id is then freed
  // in both maps, and the remaining fingers become Stationary so that the next list does not
  // repeat their Began or Moved.
  for (auto it = touches_.begin(); it != touches_.end();) {
    if (it->second.phase == TouchPhase::Ended) {
      for (auto f = fingers_.begin(); f != fingers_.end();)
        f = f->second == it->first ? fingers_.erase(f) : std::next(f);
      it = touches_.erase(it);
    } else {
      it->second.phase = TouchPhase::Stationary;
      ++it;
    }
  }
}

// One key event can do two things: type text into the focused field and change the state of a
// named key. Text comes first and also follows key repeat; the key state does not.
void WebHost::OnKey(const std::string& code, const std::string& key, bool down, bool repeat, bool withModifier) {
  if (down && !withModifier && !key.empty() && key.size() <= 4 && static_cast<unsigned char>(key[0]) >= 0x20 &&
      key != "Dead") {
    // One character (a UTF-8 sequence of up to four bytes): typed text for a focused field.
    const bool oneCharacter = key.size() == 1 || (static_cast<unsigned char>(key[0]) & 0x80);
    // Short key names pass the first test but stop here: "Tab" and "F5" are longer than one byte
    // and start with an ASCII one. An "é" is two bytes with the high bit set and counts as text.
    if (oneCharacter) {
      // Noted whether or not an event system is there to take it.
      if (InputRecorder* recorder = world_.TryGet<InputRecorder>()) recorder->NoteText(key);
      if (EventSystem* es = EventSystem::Current(world_)) es->SendText(key);
    }
  }
  // A held key is already down, so only its first press and its release go on to SetKey.
  if (repeat) return;
  const std::string name = KeyName(code, key);
  if (!name.empty()) world_.Get<InputManager>().SetKey(name, down);
}

// Once the page loses focus, the release of a held key goes elsewhere; without this the key would
// stay down in the game.
void WebHost::OnBlur() { world_.Get<InputManager>().ReleaseAll(); }

// The browser has no events for buttons and sticks, so they are read every frame. pads_ maps the
// browser's index to a joystick number counted from 1, and padNames_[number - 1] holds its name,
// where an empty name marks a free number.
void WebHost::PollGamepads() {
  // The sample must come first: the calls below read from it. Where the browser offers no gamepads
  // it fails and nothing is polled.
  if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
  InputManager& input = world_.Get<InputManager>();
  const int count = emscripten_get_num_gamepads();
  for (int index = 0; index < count; ++index) {
    EmscriptenGamepadEvent pad;
    const bool there = emscripten_get_gamepad_status(index, &pad) == EMSCRIPTEN_RESULT_SUCCESS && pad.connected;
    auto known = pads_.find(index);
    if (!there) {
      if (known != pads_.end()) {
        const int number = known->second;
        // The name is emptied and not erased, so the pads after it keep their numbers.
        padNames_[number - 1].clear();
        pads_.erase(known);
        input.SetJoystickNames(padNames_);
        GamepadDisconnected.Invoke(number);
      }
      continue;
    }
    if (known == pads_.end()) {
      // Finds the first free number: names {"", "B"} give 1, while {"A", "B"} give 3 and the list
      // grows to fit.
      int number = 1;
      while (number <= static_cast<int>(padNames_.size()) && !padNames_[number - 1].empty()) ++number;
      if (static_cast<int>(padNames_.size()) < number) padNames_.resize(number);
      // A pad without an id needs some name, since an empty one would mark its number as free.
      padNames_[number - 1] = pad.id[0] ? pad.id : "Gamepad";
      known = pads_.emplace(index, number).first;
      input.SetJoystickNames(padNames_);
      GamepadConnected.Invoke(number, padNames_[number - 1]);
    }
    const int number = known->second;
    // 16 is the length of STANDARD_BUTTONS. Its -1 entries, the triggers, are skipped here and
    // sent as axes below.
    for (int b = 0; b < pad.numButtons && b < 16; ++b)
      if (STANDARD_BUTTONS[b] >= 0) input.SetJoystickButton(number, STANDARD_BUTTONS[b], pad.digitalButton[b]);
    // Buttons 6 and 7 are the triggers, with an analog value from 0 to 1; both exist only on a pad
    // with at least eight buttons.
    if (pad.numButtons > 7) {
      input.SetJoystickAxis(number, GamepadLayout::AXIS_LEFT_TRIGGER, static_cast<float>(pad.analogButton[6]));
      input.SetJoystickAxis(number, GamepadLayout::AXIS_RIGHT_TRIGGER, static_cast<float>(pad.analogButton[7]));
    }
    const int axes[] = {GamepadLayout::AXIS_LEFT_X, GamepadLayout::AXIS_LEFT_Y, GamepadLayout::AXIS_RIGHT_X,
                        GamepadLayout::AXIS_RIGHT_Y};
    // The standard mapping gives the left stick's x and y, then the right one's, which is the
    // order of the array above.
    for (int a = 0; a < pad.numAxes && a < 4; ++a)
      input.SetJoystickAxis(number, axes[a], std::clamp(static_cast<float>(pad.axis[a]), -1.0f, 1.0f));
  }
}

void WebHost::Present() {
  Compositor& compositor = world_.Get<Compositor>();
  compositor.EnsureFrame();
  const Texture& frame = compositor.Frame();
  const int w = frame.Width();
  const int h = frame.Height();
  if (w <= 0 || h <= 0) return;
  // The frame's rows run from the bottom, the canvas's from the top.
  const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
  // The buffer is a member, so frames of the same size reuse its memory.
  rows_.resize(rowBytes * static_cast<std::size_t>(h));
  const auto pixels = frame.Pixels();
  for (int y = 0; y < h; ++y) {
    // With a height of 3, canvas row 0 comes from frame row 2. The offset counts pixels of four
    // bytes, while the copy counts bytes.
    const auto* src = reinterpret_cast<const std::uint8_t*>(pixels.data() + static_cast<std::size_t>(h - 1 - y) * w);
    std::memcpy(rows_.data() + static_cast<std::size_t>(y) * rowBytes, src, rowBytes);
  }
  quillow_canvas_draw(canvas_.c_str(), rows_.data(), w, h);
}

// Size and gamepads come before the step so that the game sees this frame's screen and input, and
// Present comes last to show the result of the step.
void WebHost::OnFrame(double timestampMs) {
  const auto started = std::chrono::steady_clock::now();
  FollowCanvasSize();
  PollGamepads();
  // A stall (a hidden tab) moves game time on by a tenth of a second at most.
  const double elapsed = lastTimestamp_ < 0 ? 1.0 / 60 : (timestampMs - lastTimestamp_) / 1000.0;
  // A negative value means that no frame has run yet; the line above then assumes a sixtieth of a
  // second.
  lastTimestamp_ = timestampMs;
  // With stopAfter_ at 0 or more, that many steps run at a fixed 1/60 s, whatever the display's
  // rate; after them the world stands still but is still drawn. A negative value lets it run with
  // real time.
  if (stopAfter_ >= 0) {
    if (framesStepped_ < stopAfter_) {
      world_.Step(1.0f / 60.0f);
      ++framesStepped_;
    }
  } else {
    // After a gap of 2.5 s, dt is 0.1 while elapsed still says 2.5; both go to the step. A
    // timestamp that went backwards gives a dt of 0.
    const float dt = std::min(0.1f, static_cast<float>(std::max(0.0, elapsed)));
    if (InputRecorder* recorder = world_.TryGet<InputRecorder>()) recorder->NoteStep(dt, elapsed);
    world_.Step(dt, elapsed);
    ++framesStepped_;
  }
  Present();
  // Goes on counting after the fixed steps are used up, when framesStepped_ no longer does.
  ++framesDrawn_;
  // Covers polling, the step and the drawing, but not the wait for the next animation frame.
  lastWorkMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

}  // namespace quillow

// The page's event handlers call these.
extern "C" {
// These functions are called from script alone: KEEPALIVE stops the linker from dropping them, and
// extern "C" keeps the names that the script uses.
EMSCRIPTEN_KEEPALIVE void quillow_web_mouse_move(double x, double y) {
  if (quillow::current) quillow::current->OnMouseMove(x, y);
}
EMSCRIPTEN_KEEPALIVE void quillow_web_mouse_button(int button, int down, double x, double y) {
  if (quillow::current) quillow::current->OnMouseButton(button, down != 0, x, y);
}
EMSCRIPTEN_KEEPALIVE void quillow_web_wheel(double dx, double dy) {
  if (quillow::current) quillow::current->OnWheel(dx, dy);
}
EMSCRIPTEN_KEEPALIVE void quillow_web_touch(int identifier, int phase, double x, double y) {
  if (quillow::current) quillow::current->OnTouch(identifier, phase, x, y);
}
EMSCRIPTEN_KEEPALIVE void quillow_web_key(const char* code, const char* key, int down, int repeat, int modifier) {
  if (quillow::current) quillow::current->OnKey(code, key, down != 0, repeat != 0, modifier != 0);
}
EMSCRIPTEN_KEEPALIVE void quillow_web_blur() {
  if (quillow::current) quillow::current->OnBlur();
}
EMSCRIPTEN_KEEPALIVE void quillow_web_frame(double timestampMs) {
  if (quillow::current) quillow::current->OnFrame(timestampMs);
}
EMSCRIPTEN_KEEPALIVE double quillow_web_last_frame_work_ms() {
  return quillow::current ? quillow::current->LastFrameWorkMs() : 0;
}
// A double is a plain number in script and holds whole counts exactly up to 2^53.
EMSCRIPTEN_KEEPALIVE double quillow_web_frames_drawn() {
  return quillow::current ? static_cast<double>(quillow::current->FramesDrawn()) : 0;
}
}
