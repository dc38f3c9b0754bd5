/*
 * Runs a World in a desktop window through SDL2. Open loads the library, makes the window and
 * renderer and fits the world's screen to the window's pixels; Run then repeats one cycle: pump
 * SDL's events into the input manager, step the world, present the compositor's frame. The Sdl
 * struct carries the state these steps share: the handles, the frame texture, and the tables that
 * turn SDL's ids for pads and fingers into small numbers of our own. SDL counts rows from the top
 * and the engine from the bottom, so positions and pixel rows are turned over on the way.
 */
#include "platform/host/window/WindowHost.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <span>
#include <string_view>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/core/FileIO.h"
#include "platform/device/ScreenShapeDefaults.h"
#include "platform/host/window/SdlAudioOutput.h"
#include "platform/host/window/SdlLibrary.h"
#include "platform/input/GamepadLayout.h"
#include "platform/input/InputManager.h"
#include "platform/input/Touch.h"
#include "platform/render/Compositor.h"
#include "platform/render/ImageCodec.h"
#include "platform/replay/InputRecorder.h"
#include "platform/ui/EventSystem.h"

namespace quillow {

namespace {

// The engine's name for an SDL key, or empty for keys the game has no name for.
std::string KeyName(SDL_Keycode key) {
  // SDL's codes for letters and digits are their ASCII values, so the code itself is the name:
  // SDLK_a is 97 and gives "a". Letters are lower case whether or not shift is held.
  if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9))
    return std::string(1, static_cast<char>(key));
  static const std::map<SDL_Keycode, const char*> names{
      {SDLK_ESCAPE, "escape"},
      {SDLK_RETURN, "return"},
      {SDLK_SPACE, "space"},
      {SDLK_BACKSPACE, "backspace"},
      {SDLK_TAB, "tab"},
      {SDLK_DELETE, "delete"},
      {SDLK_UP, "up"},
      {SDLK_DOWN, "down"},
      {SDLK_LEFT, "left"},
      {SDLK_RIGHT, "right"},
      {SDLK_LSHIFT, "left shift"},
      {SDLK_RSHIFT, "right shift"},
      {SDLK_LCTRL, "left ctrl"},
      {SDLK_RCTRL, "right ctrl"},
      {SDLK_LALT, "left alt"},
      {SDLK_RALT, "right alt"},
      {SDLK_HOME, "home"},
      {SDLK_END, "end"},
      {SDLK_PAGEUP, "page up"},
      {SDLK_PAGEDOWN, "page down"},
      {SDLK_INSERT, "insert"},
      {SDLK_KP_ENTER, "enter"},
      {SDLK_F1, "f1"},
      {SDLK_F2, "f2"},
      {SDLK_F3, "f3"},
      {SDLK_F4, "f4"},
      {SDLK_F5, "f5"},
      {SDLK_F6, "f6"},
      {SDLK_F7, "f7"},
      {SDLK_F8, "f8"},
      {SDLK_F9, "f9"},
      {SDLK_F10, "f10"},
      {SDLK_F11, "f11"},
      {SDLK_F12, "f12"},
      {SDLK_MINUS, "-"},
      {SDLK_PERIOD, "."},
      {SDLK_COMMA, ","},
  };
  auto it = names.find(key);
  return it == names.end() ? std::string() : it->second;
}

// Gives -1 for a button the layout has no number for; PumpEvents then drops the event.
int ButtonOf(Uint8 sdlButton) {
  switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_A:
      return GamepadLayout::BUTTON_A;
    case SDL_CONTROLLER_BUTTON_B:
      return GamepadLayout::BUTTON_B;
    case SDL_CONTROLLER_BUTTON_X:
      return GamepadLayout::BUTTON_X;
    case SDL_CONTROLLER_BUTTON_Y:
      return GamepadLayout::BUTTON_Y;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      return GamepadLayout::BUTTON_LEFT_SHOULDER;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      return GamepadLayout::BUTTON_RIGHT_SHOULDER;
    case SDL_CONTROLLER_BUTTON_BACK:
      return GamepadLayout::BUTTON_BACK;
    case SDL_CONTROLLER_BUTTON_START:
      return GamepadLayout::BUTTON_START;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK:
      return GamepadLayout::BUTTON_LEFT_STICK;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
      return GamepadLayout::BUTTON_RIGHT_STICK;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return GamepadLayout::BUTTON_DPAD_UP;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return GamepadLayout::BUTTON_DPAD_DOWN;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return GamepadLayout::BUTTON_DPAD_LEFT;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return GamepadLayout::BUTTON_DPAD_RIGHT;
    default:
      return -1;
  }
}

// As with ButtonOf, -1 makes PumpEvents drop the event. The triggers are axes here, not buttons.
int AxisOf(Uint8 sdlAxis) {
  switch (sdlAxis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
      return GamepadLayout::AXIS_LEFT_X;
    case SDL_CONTROLLER_AXIS_LEFTY:
      return GamepadLayout::AXIS_LEFT_Y;
    case SDL_CONTROLLER_AXIS_RIGHTX:
      return GamepadLayout::AXIS_RIGHT_X;
    case SDL_CONTROLLER_AXIS_RIGHTY:
      return GamepadLayout::AXIS_RIGHT_Y;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
      return GamepadLayout::AXIS_LEFT_TRIGGER;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
      return GamepadLayout::AXIS_RIGHT_TRIGGER;
    default:
      return -1;
  }
}

}  // namespace

// What the host holds of SDL. A null api means the library was not loaded, and the destructor then
// has nothing to release. The window, renderer, texture and controllers are raw handles that the
// destructor gives back by hand.
struct WindowHost::Sdl {
  const SdlLibrary* api = nullptr;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  // The size the texture was made with; Present compares it with the frame's to know when a new
  // one is needed.
  int textureWidth = 0;
  int textureHeight = 0;
  // SDL joystick instance id -> our joystick number (1-based) and its controller.
  std::map<SDL_JoystickID, std::pair<int, SDL_GameController*>> pads;
  // Joystick n has its name at index n - 1; an empty name marks a number that is free for the next
  // pad.
  std::vector<std::string> padNames;
  // SDL's finger id to the small number that is the key in touches; an entry lasts until the
  // finger is lifted.
  std::map<SDL_FingerID, int> fingers;
  std::map<int, Touch> touches;
  std::unique_ptr<SdlAudioOutput> audio;
};

WindowHost::WindowHost(World& world, WindowHostOptions options)
    : world_(world), options_(std::move(options)), sdl_(std::make_unique<Sdl>()) {}

// Handles go in the reverse order of their making, since a texture belongs to its renderer and a
// renderer to its window. The mixer was given a reference to the audio sink, so it must let go of
// it before the sink is deleted, and the sink must close its device before SDL as a whole is shut
// down.
WindowHost::~WindowHost() {
  if (!sdl_->api) return;
  if (sdl_->audio) {
    if (AudioMixer* mixer = world_.TryGet<AudioMixer>()) mixer->RemoveSink(*sdl_->audio);
    sdl_->audio.reset();
  }
  for (auto& [id, pad] : sdl_->pads) sdl_->api->GameControllerClose(pad.second);
  if (sdl_->texture) sdl_->api->DestroyTexture(sdl_->texture);
  if (sdl_->renderer) sdl_->api->DestroyRenderer(sdl_->renderer);
  if (sdl_->window) sdl_->api->DestroyWindow(sdl_->window);
  if (sdl_->window || sdl_->renderer) sdl_->api->Quit();
}

namespace {

// A safe area as parts (0..1) of its screen, and back.
Rect PartsOf(const Rect& area, float width, float height) {
  // An area without size stays empty here and in FromParts. Otherwise an area from y 60 with
  // height 2280 on a screen 2400 high becomes 0.025 and 0.95, which FromParts turns into 30 and
  // 1140 on a window 1200 high.
  if (area.width <= 0 || area.height <= 0) return {};
  return {area.x / width, area.y / height, area.width / width, area.height / height};
}

Rect FromParts(const Rect& parts, float width, float height) {
  if (parts.width <= 0 || parts.height <= 0) return {};
  // Rounded so that the safe area's position and size are whole pixels.
  return {std::round(parts.x * width), std::round(parts.y * height), std::round(parts.width * width),
          std::round(parts.height * height)};
}

bool IsDisplaylessDriver(const char* driver) {
  // SDL gives a null name when no video driver is running; the two named drivers run without
  // showing anything.
  return !driver || std::string_view(driver) == "dummy" || std::string_view(driver) == "offscreen";
}

}  // namespace

// Returns false with the reason in error_ when the library, a display, the window or a renderer
// cannot be had. Sound is the exception: the window opens without it.
bool WindowHost::Open() {
  sdl_->api = SdlLibrary::Open(error_);
  if (!sdl_->api) return false;
  // The hint has to come before Init, because that is where SDL picks its video driver.
  if (options_.hidden) sdl_->api->SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  // Touches reach the game as touches; the input manager makes the mouse follow the first one.
  sdl_->api->SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // The other direction: a mouse click must not arrive a second time as a made-up finger.
  sdl_->api->SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (sdl_->api->Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
    error_ = std::string("SDL could not start: ") + sdl_->api->GetError();
    return false;
  }
  // SDL falls back to a driver without a display where there is none: nothing would be seen.
  if (!options_.hidden && IsDisplaylessDriver(sdl_->api->GetCurrentVideoDriver())) {
    error_ = "no display to open a window on (SDL found no X11 or Wayland display)";
    return false;
  }
  // A phone's safe area turns with it: its bar and cut-out go from the bottom and top of the
  // upright screen to the right and left of the lying one.
  const ScreenInfo& screen = world_.Screen();
  const float sw = static_cast<float>(screen.Width());
  const float sh = static_cast<float>(screen.Height());
  if (!(screen.SafeArea() == Rect{0, 0, sw, sh})) {
    // Sorting the sides gives the sizes of both postures whichever one the world starts in:
    // 2400x1080 and 1080x2400 both give longer 2400 and shorter 1080.
    const int longer = std::max(screen.Width(), screen.Height());
    const int shorter = std::min(screen.Width(), screen.Height());
    // Both postures first get the default for their shape. The one the screen is in now is then
    // overwritten with its actual safe area, so only the other posture keeps a default.
    portraitSafe_ = PartsOf(ScreenShapeDefaults::SafeArea(shorter, longer, screen.Dpi()), static_cast<float>(shorter),
                            static_cast<float>(longer));
    landscapeSafe_ = PartsOf(ScreenShapeDefaults::SafeArea(longer, shorter, screen.Dpi()), static_cast<float>(longer),
                             static_cast<float>(shorter));
    (screen.IsPortrait() ? portraitSafe_ : landscapeSafe_) = PartsOf(screen.SafeArea(), sw, sh);
  }
  // The window asked for, made smaller (keeping its shape) where the desktop is smaller.
  int width = options_.windowWidth > 0 ? options_.windowWidth : screen.Width();
  int height = options_.windowHeight > 0 ? options_.windowHeight : screen.Height();
  SDL_Rect desktop{};
  if (!options_.hidden && sdl_->api->GetDisplayUsableBounds(0, &desktop) == 0 && desktop.w > 0 && desktop.h > 0 &&
      (width > desktop.w || height > desktop.h)) {
    // The smaller ratio makes both sides fit: 1080x2400 on a desktop of 1920x1200 has ratios of
    // about 1.78 and 0.5, and becomes 540x1200. If the desktop's bounds cannot be read, the size
    // asked for stands.
    const double scale = std::min(static_cast<double>(desktop.w) / width, static_cast<double>(desktop.h) / height);
    width = std::max(1, static_cast<int>(width * scale));
    height = std::max(1, static_cast<int>(height * scale));
  }
  // With high dpi allowed, the window may have more pixels than its size in units says. That is
  // why the screen's size is taken from the renderer and mouse positions are scaled.
  sdl_->window = sdl_->api->CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                         height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!sdl_->window) {
    error_ = std::string("no window: ") + sdl_->api->GetError();
    return false;
  }
  // Run has no wait of its own, so the wait for the display's refresh in RenderPresent is what
  // paces its loop. Where no accelerated renderer can be made, the software one is tried.
  sdl_->renderer = sdl_->api->CreateRenderer(sdl_->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!sdl_->renderer) sdl_->renderer = sdl_->api->CreateRenderer(sdl_->window, -1, SDL_RENDERER_SOFTWARE);
  if (!sdl_->renderer) {
    error_ = std::string("no renderer: ") + sdl_->api->GetError();
    return false;
  }
  // The window may not have got the size asked for; the world must know the real one before its
  // first step.
  FollowWindowSize();
  world_.Get<Compositor>().SetAlwaysOn(true);
  if (options_.sound) OpenSound();
  return true;
}

// A failure is only logged: the local audio object is destroyed on return and takes back whatever
// it had opened, and the game goes on in silence.
void WindowHost::OpenSound() {
  auto audio = std::make_unique<SdlAudioOutput>(*sdl_->api);
  std::string why;
  if (!audio->Open(why)) {
    world_.Log().Warning("The game is not heard: " + why);
    return;
  }
  sdl_->audio = std::move(audio);
  // The sink is registered only once it is open and owned by sdl_, so the reference the mixer is
  // given stays good until the destructor removes it.
  world_.Get<AudioMixer>().AddSink(*sdl_->audio);
}

// Makes the world's screen as large as the renderer's output, in pixels. A failed query or an
// empty size leaves the screen as it was, and an unchanged size returns early, so calling this
// more often than needed does no harm.
void WindowHost::FollowWindowSize() {
  int w = 0;
  int h = 0;
  if (sdl_->api->GetRendererOutputSize(sdl_->renderer, &w, &h) != 0 || w <= 0 || h <= 0) return;
  ScreenInfo& screen = world_.Screen();
  if (w == screen.Width() && h == screen.Height()) return;
  // A square window counts as lying: 1000x1000 takes landscapeSafe_.
  const Rect& parts = h > w ? portraitSafe_ : landscapeSafe_;
  screen.SetSize(w, h, FromParts(parts, static_cast<float>(w), static_cast<float>(h)));
}

void WindowHost::ResizeWindow(int width, int height) {
  if (!sdl_->window) return;
  // A size below 1 is raised to 1. The screen follows at once instead of at the next event pump;
  // if the desktop applies the size later, the resize event catches up.
  sdl_->api->SetWindowSize(sdl_->window, std::max(1, width), std::max(1, height));
  FollowWindowSize();
}

void WindowHost::SetFullscreen(bool on) {
  if (!sdl_->window) return;
  // This kind of full screen stretches the window over the desktop and leaves the display's mode
  // alone; 0 brings the window back.
  sdl_->api->SetWindowFullscreen(sdl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  FollowWindowSize();
}

bool WindowHost::IsFullscreen() const {
  // The desktop flag contains the bit of ordinary full screen as well, so testing for any common
  // bit reads either kind as full screen.
  return sdl_->window && (sdl_->api->GetWindowFlags(sdl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

// In the window's units, which may be larger than pixels; {0, 0} while there is no window, which
// PumpEvents checks for before it divides.
Vector2 WindowHost::WindowSize() const {
  int w = 0;
  int h = 0;
  if (sdl_->window) sdl_->api->GetWindowSize(sdl_->window, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

// In real pixels, from the renderer; {0, 0} before there is one.
Vector2 WindowHost::PixelSize() const {
  int w = 0;
  int h = 0;
  if (sdl_->renderer) sdl_->api->GetRendererOutputSize(sdl_->renderer, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

// Empties SDL's queue into the input manager. Window resizes and touches are only noted in the
// loop and dealt with once after it, however many such events came in. quit is set to true or left
// alone, so a request made earlier is not lost.
void WindowHost::PumpEvents(bool& quit) {
  InputManager& input = world_.Get<InputManager>();
  const int height = world_.Screen().Height();
  const int width = world_.Screen().Width();
  // Mouse positions come in the window's units; on a high-dpi display a unit is several pixels.
  const Vector2 windowSize = WindowSize();
  // A window 800 units wide on a screen of 1600 pixels gives 2, so a mouse at x 100 is at pixel
  // 200.
  const float toPixelsX = windowSize.x > 0 ? static_cast<float>(width) / windowSize.x : 1.0f;
  const float toPixelsY = windowSize.y > 0 ? static_cast<float>(height) / windowSize.y : 1.0f;
  auto toScreen = [&](int x, int y) {
    // Turns y over as well: with 1200 pixels over 600 units, the top unit 0 becomes 1199 and the
    // bottom unit 599 becomes 1.
    return Vector2(static_cast<float>(x) * toPixelsX,
                   static_cast<float>(height - 1) - static_cast<float>(y) * toPixelsY);
  };
  bool resized = false;
  bool touchesChanged = false;
  SDL_Event e;
  while (sdl_->api->PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        quit = true;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED) resized = true;
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // F11 and alt+enter switch full screen on and off.
        if (e.type == SDL_KEYDOWN && !e.key.repeat &&
            (e.key.keysym.sym == SDLK_F11 || (e.key.keysym.sym == SDLK_RETURN && (e.key.keysym.mod & KMOD_ALT) != 0)))
          SetFullscreen(!IsFullscreen());
        // A held key is already down for the input manager, so repeats would tell it nothing new.
        if (!e.key.repeat) {
          const std::string name = KeyName(e.key.keysym.sym);
          if (!name.empty()) input.SetKey(name, e.type == SDL_KEYDOWN);
        }
        break;
      case SDL_TEXTINPUT:
        // Typed text has its own event because layout, shift and input methods decide the
        // characters, which key names cannot tell. The recorder, if there is one, notes it before
        // the interface receives it.
        if (InputRecorder* recorder = world_.TryGet<InputRecorder>()) recorder->NoteText(e.text.text);
        if (EventSystem* es = EventSystem::Current(world_)) es->SendText(e.text.text);
        break;
      case SDL_MOUSEMOTION:
        input.SetMousePosition(toScreen(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        // SDL: 1 left, 2 middle, 3 right; the engine: 0 left, 1 right, 2 middle.
        const int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
        // The position goes first, so the press or release is set with the pointer already where
        // it happened.
        input.SetMousePosition(toScreen(e.button.x, e.button.y));
        input.SetMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN);
        break;
      }
      case SDL_MOUSEWHEEL:
        input.SetMouseScrollDelta({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)});
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: {
        // SDL gives finger positions as parts of the window from its top left, so no unit scaling
        // is needed: y 0.25 on a height of 1200 becomes 900.
        const Vector2 p(e.tfinger.x * width, (1.0f - e.tfinger.y) * height);
        int id;
        if (auto it = sdl_->fingers.find(e.tfinger.fingerId); it != sdl_->fingers.end()) {
          id = it->second;
        } else {
          // A new finger takes the lowest number not in use: with 0 and 2 on the screen it becomes
          // 1.
          id = 0;
          while (sdl_->touches.count(id)) ++id;
          sdl_->fingers[e.tfinger.fingerId] = id;
        }
        Touch& t = sdl_->touches[id];
        t.fingerId = id;
        t.position = p;
        t.phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                  : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                           : TouchPhase::Moved;
        touchesChanged = true;
        break;
      }
      case SDL_CONTROLLERDEVICEADDED: {
        SDL_GameController* pad = sdl_->api->GameControllerOpen(e.cdevice.which);
        if (!pad) break;
        // In this event, which is a device index, good only for opening; in the later pad events
        // it is the instance id. The id is therefore asked for here and used as the key in pads.
        const SDL_JoystickID id = sdl_->api->JoystickInstanceID(sdl_->api->GameControllerGetJoystick(pad));
        const char* padName = sdl_->api->GameControllerName(pad);
        // The lowest free number is taken, so with joysticks 1 and 3 present a new pad becomes 2,
        // and only when none is free does the list grow.
        int number = 1;
        while (number <= static_cast<int>(sdl_->padNames.size()) && !sdl_->padNames[number - 1].empty()) ++number;
        if (static_cast<int>(sdl_->padNames.size()) < number) sdl_->padNames.resize(number);
        sdl_->padNames[number - 1] = padName ? padName : "Gamepad";
        sdl_->pads[id] = {number, pad};
        input.SetJoystickNames(sdl_->padNames);
        GamepadConnected.Invoke(number, sdl_->padNames[number - 1]);
        break;
      }
      case SDL_CONTROLLERDEVICEREMOVED: {
        // A pad that was never opened has no entry, and its removal is passed over.
        auto it = sdl_->pads.find(e.cdevice.which);
        if (it == sdl_->pads.end()) break;
        const int number = it->second.first;
        sdl_->api->GameControllerClose(it->second.second);
        sdl_->pads.erase(it);
        // The name is emptied and not erased: the pads after it keep their numbers, and this
        // number becomes free again.
        sdl_->padNames[number - 1].clear();
        // The input manager gets the new list before handlers of the event run.
        input.SetJoystickNames(sdl_->padNames);
        GamepadDisconnected.Invoke(number);
        break;
      }
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP: {
        auto it = sdl_->pads.find(e.cbutton.which);
        const int button = ButtonOf(e.cbutton.button);
        if (it != sdl_->pads.end() && button >= 0)
          input.SetJoystickButton(it->second.first, button, e.type == SDL_CONTROLLERBUTTONDOWN);
        break;
      }
      case SDL_CONTROLLERAXISMOTION: {
        auto it = sdl_->pads.find(e.caxis.which);
        // SDL's range is not symmetric: 32767 gives 1, but -32768 gives slightly less than -1 and
        // is clamped.
        const int axis = AxisOf(e.caxis.axis);
        if (it != sdl_->pads.end() && axis >= 0)
          input.SetJoystickAxis(it->second.first, axis, std::clamp(e.caxis.value / 32767.0f, -1.0f, 1.0f));
        break;
      }
      default:
        break;
    }
  }
  if (resized) FollowWindowSize();
  if (touchesChanged) {
    std::vector<Touch> list;
    for (auto& [id, t] : sdl_->touches) list.push_back(t);
    // The list is handed over before the ended fingers are removed, so the game gets to see their
    // Ended phase.
    input.SetTouches(list);
    // Ended fingers leave; the others stand still until they move again.
    for (auto it = sdl_->touches.begin(); it != sdl_->touches.end();) {
      if (it->second.phase == TouchPhase::Ended) {
        // Drops the SDL id that pointed to this number too; otherwise that id would still map to a
        // number another finger may take.
        for (auto f = sdl_->fingers.begin(); f != sdl_->fingers.end();)
          f = f->second == it->first ? sdl_->fingers.erase(f) : std::next(f);
        it = sdl_->touches.erase(it);
      } else {
        it->second.phase = TouchPhase::Stationary;
        ++it;
      }
    }
  }
}

// Brings the compositor's frame up to date and shows it over the whole window. The texture is kept
// from frame to frame and remade only when the frame's size changes.
void WindowHost::Present() {
  Compositor& compositor = world_.Get<Compositor>();
  compositor.EnsureFrame();
  const Texture& frame = compositor.Frame();
  const int w = frame.Width();
  const int h = frame.Height();
  if (!sdl_->texture || sdl_->textureWidth != w || sdl_->textureHeight != h) {
    if (sdl_->texture) sdl_->api->DestroyTexture(sdl_->texture);
    // RGBA32 means the bytes R, G, B, A in memory order on any machine, which lets the rows be
    // copied as plain bytes; streaming access is what LockTexture requires.
    sdl_->texture = sdl_->api->CreateTexture(sdl_->renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, w, h);
    sdl_->textureWidth = w;
    sdl_->textureHeight = h;
  }
  // Without a texture this frame is not shown, and the next call tries to make one again.
  if (!sdl_->texture) return;
  // The frame's rows run from the bottom; the window's from the top. They are turned over
  // straight into the streaming texture, without a copy of the frame in between.
  const auto pixels = frame.Pixels();
  void* target = nullptr;
  // A texture row may take more bytes than w * 4, so each row is copied on its own and starts at y
  // * pitch.
  int pitch = 0;
  if (sdl_->api->LockTexture(sdl_->texture, nullptr, &target, &pitch) == 0 && target) {
    for (int y = 0; y < h; ++y) {
      // For a frame 1080 high, window row 0 comes from frame row 1079 and row 1079 from row 0.
      const auto* src = reinterpret_cast<const std::uint8_t*>(pixels.data() + static_cast<std::size_t>(h - 1 - y) * w);
      std::copy(src, src + static_cast<std::size_t>(w) * 4,
                static_cast<std::uint8_t*>(target) + static_cast<std::size_t>(y) * pitch);
    }
    sdl_->api->UnlockTexture(sdl_->texture);
  }
  sdl_->api->RenderClear(sdl_->renderer);
  // With no rectangles given, the texture is stretched over the whole output, so a frame of a
  // slightly different size still fills the window.
  sdl_->api->RenderCopy(sdl_->renderer, sdl_->texture, nullptr, nullptr);
  sdl_->api->RenderPresent(sdl_->renderer);
}

// Saves the compositor's frame and reads nothing back from the window, so it does not depend on a
// visible one. A failure is both logged and left in error_.
bool WindowHost::WriteScreenshot(const std::string& path) {
  // The frame the window shows, as the game drew it: at the game's own resolution, which is the
  // window's size in pixels.
  Compositor& compositor = world_.Get<Compositor>();
  compositor.EnsureFrame();
  if (compositor.WriteFramePng(path)) return true;
  error_ = "Window screenshot failed: could not write " + path;
  world_.Log().Warning(error_);
  return false;
}

// Opens the window unless the caller already did. Returns 1 if that or the final screenshot fails,
// and 0 otherwise.
int WindowHost::Run() {
  if (!sdl_->renderer && !Open()) return 1;
  using Clock = std::chrono::steady_clock;
  // Taken after Open, so the time spent on opening counts neither as game time nor towards
  // options_.seconds.
  const auto started = Clock::now();
  auto last = started;
  bool quit = false;
  while (!quit) {
    // A quit seen here still lets the frame be stepped and presented, so even a run that ends at
    // once has drawn a frame for its screenshot.
    PumpEvents(quit);
    const auto now = Clock::now();
    // A stall moves game time on by a tenth of a second at most; real time is told as it was.
    const double elapsed = std::chrono::duration<double>(now - last).count();
    // After a stall of 0.35 s, dt is 0.1 while elapsed stays 0.35.
    const float dt = std::min(0.1f, static_cast<float>(elapsed));
    last = now;
    // Noted after this frame's events and before the step, with the very values the step gets.
    if (InputRecorder* recorder = world_.TryGet<InputRecorder>()) recorder->NoteStep(dt, elapsed);
    world_.Step(dt, elapsed);
    Present();
    // A limit of 0 or less means no limit. The time compared is that of the frame's start, before
    // its step and drawing.
    if (options_.seconds > 0 && std::chrono::duration<double>(now - started).count() >= options_.seconds) quit = true;
    // Asked after the step and the present, so the condition sees the world as this frame left it.
    if (options_.stopWhen && options_.stopWhen()) quit = true;
    // The screenshot must show the last drawn frame: read it back before the next present.
    if (quit && !options_.screenshotPath.empty() && !WriteScreenshot(options_.screenshotPath)) return 1;
  }
  return 0;
}

}  // namespace quillow
