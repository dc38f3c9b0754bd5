/*
 * Loads SDL2 at run time and fills one table of function pointers that the window and sound code
 * call through. The first Open does all the work inside call_once and leaves its outcome in
 * statics: either the filled table or the text of the failure. Later calls, from whatever thread,
 * only read that outcome, so a failed load is not tried again during the run.
 */
#include "platform/host/window/SdlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace quillow {

namespace {

// F is deduced from the table's field, so the address is cast to the very signature SDL's header
// declares. Only the first absent name is kept in missing; the lookups after it still run, but the
// message names one function.
template <class F>
bool Resolve(void* library, const char* name, F& function, std::string& missing) {
  function = reinterpret_cast<F>(dlsym(library, name));
  if (!function && missing.empty()) missing = name;
  return function != nullptr;
}

}  // namespace

const SdlLibrary* SdlLibrary::Open(std::string& error) {
  static SdlLibrary sdl;
  static std::string failure;
  static bool opened = false;
  static std::once_flag once;
  std::call_once(once, [] {
    // RTLD_NOW binds the library's own symbols here, so a broken install fails now and not in the
    // middle of a frame. The handle is not closed, because the table's pointers are valid only
    // while the library stays loaded.
    void* library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!library) {
      const char* reason = dlerror();
      failure = std::string("SDL2 could not be loaded: ") + (reason ? reason : "libSDL2-2.0.so.0 not found");
      return;
    }
    std::string missing;
    Resolve(library, "SDL_Init", sdl.Init, missing);
    Resolve(library, "SDL_Quit", sdl.Quit, missing);
    Resolve(library, "SDL_SetHint", sdl.SetHint, missing);
    Resolve(library, "SDL_GetError", sdl.GetError, missing);
    Resolve(library, "SDL_CreateWindow", sdl.CreateWindow, missing);
    Resolve(library, "SDL_DestroyWindow", sdl.DestroyWindow, missing);
    Resolve(library, "SDL_CreateRenderer", sdl.CreateRenderer, missing);
    Resolve(library, "SDL_DestroyRenderer", sdl.DestroyRenderer, missing);
    Resolve(library, "SDL_RenderSetLogicalSize", sdl.RenderSetLogicalSize, missing);
    Resolve(library, "SDL_GetRendererOutputSize", sdl.GetRendererOutputSize, missing);
    Resolve(library, "SDL_CreateTexture", sdl.CreateTexture, missing);
    Resolve(library, "SDL_DestroyTexture", sdl.DestroyTexture, missing);
    Resolve(library, "SDL_UpdateTexture", sdl.UpdateTexture, missing);
    Resolve(library, "SDL_LockTexture", sdl.LockTexture, missing);
    Resolve(library, "SDL_UnlockTexture", sdl.UnlockTexture, missing);
    Resolve(library, "SDL_RenderClear", sdl.RenderClear, missing);
    Resolve(library, "SDL_RenderCopy", sdl.RenderCopy, missing);
    Resolve(library, "SDL_RenderPresent", sdl.RenderPresent, missing);
    Resolve(library, "SDL_RenderReadPixels", sdl.RenderReadPixels, missing);
    Resolve(library, "SDL_PollEvent", sdl.PollEvent, missing);
    Resolve(library, "SDL_GameControllerOpen", sdl.GameControllerOpen, missing);
    Resolve(library, "SDL_GameControllerClose", sdl.GameControllerClose, missing);
    Resolve(library, "SDL_GameControllerGetJoystick", sdl.GameControllerGetJoystick, missing);
    Resolve(library, "SDL_GameControllerName", sdl.GameControllerName, missing);
    Resolve(library, "SDL_JoystickInstanceID", sdl.JoystickInstanceID, missing);
    Resolve(library, "SDL_InitSubSystem", sdl.InitSubSystem, missing);
    Resolve(library, "SDL_QuitSubSystem", sdl.QuitSubSystem, missing);
    Resolve(library, "SDL_OpenAudioDevice", sdl.OpenAudioDevice, missing);
    Resolve(library, "SDL_CloseAudioDevice", sdl.CloseAudioDevice, missing);
    Resolve(library, "SDL_PauseAudioDevice", sdl.PauseAudioDevice, missing);
    Resolve(library, "SDL_GetCurrentVideoDriver", sdl.GetCurrentVideoDriver, missing);
    Resolve(library, "SDL_GetDisplayUsableBounds", sdl.GetDisplayUsableBounds, missing);
    Resolve(library, "SDL_GetWindowSize", sdl.GetWindowSize, missing);
    Resolve(library, "SDL_SetWindowSize", sdl.SetWindowSize, missing);
    Resolve(library, "SDL_GetWindowFlags", sdl.GetWindowFlags, missing);
    Resolve(library, "SDL_SetWindowFullscreen", sdl.SetWindowFullscreen, missing);
    // One absent function is enough to refuse the whole table, so callers may use its fields
    // without a null check.
    if (!missing.empty()) failure = "SDL2 has no " + missing;
    else opened = true;
  });
  if (!opened) {
    error = failure;
    return nullptr;
  }
  return &sdl;
}

}  // namespace quillow
