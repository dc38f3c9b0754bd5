#pragma once
// SDL2, opened when a window is first wanted rather than when the program starts. Linking SDL2
// would make the dynamic loader map and bind it and its fifty libraries (X11, Wayland, audio,
// D-Bus...) at every start of the program, also for commands that never show a window; that
// was most of the start-up time of `quillow scenes`.
#include <SDL.h>

#include <string>

namespace quillow {

struct SdlLibrary {
  decltype(&::SDL_Init) Init;
  decltype(&::SDL_Quit) Quit;
  decltype(&::SDL_SetHint) SetHint;
  decltype(&::SDL_GetError) GetError;
  decltype(&::SDL_CreateWindow) CreateWindow;
  decltype(&::SDL_DestroyWindow) DestroyWindow;
  decltype(&::SDL_CreateRenderer) CreateRenderer;
  decltype(&::SDL_DestroyRenderer) DestroyRenderer;
  decltype(&::SDL_RenderSetLogicalSize) RenderSetLogicalSize;
  decltype(&::SDL_GetRendererOutputSize) GetRendererOutputSize;
  decltype(&::SDL_CreateTexture) CreateTexture;
  decltype(&::SDL_DestroyTexture) DestroyTexture;
  decltype(&::SDL_UpdateTexture) UpdateTexture;
  decltype(&::SDL_LockTexture) LockTexture;
  decltype(&::SDL_UnlockTexture) UnlockTexture;
  decltype(&::SDL_RenderClear) RenderClear;
  decltype(&::SDL_RenderCopy) RenderCopy;
  decltype(&::SDL_RenderPresent) RenderPresent;
  decltype(&::SDL_RenderReadPixels) RenderReadPixels;
  decltype(&::SDL_PollEvent) PollEvent;
  decltype(&::SDL_GameControllerOpen) GameControllerOpen;
  decltype(&::SDL_GameControllerClose) GameControllerClose;
  decltype(&::SDL_GameControllerGetJoystick) GameControllerGetJoystick;
  decltype(&::SDL_GameControllerName) GameControllerName;
  decltype(&::SDL_JoystickInstanceID) JoystickInstanceID;
  decltype(&::SDL_InitSubSystem) InitSubSystem;
  decltype(&::SDL_QuitSubSystem) QuitSubSystem;
  decltype(&::SDL_OpenAudioDevice) OpenAudioDevice;
  decltype(&::SDL_CloseAudioDevice) CloseAudioDevice;
  decltype(&::SDL_PauseAudioDevice) PauseAudioDevice;
  decltype(&::SDL_GetCurrentVideoDriver) GetCurrentVideoDriver;
  decltype(&::SDL_GetDisplayUsableBounds) GetDisplayUsableBounds;
  decltype(&::SDL_GetWindowSize) GetWindowSize;
  decltype(&::SDL_SetWindowSize) SetWindowSize;
  decltype(&::SDL_GetWindowFlags) GetWindowFlags;
  decltype(&::SDL_SetWindowFullscreen) SetWindowFullscreen;

  // The library, opened on the first call and kept for the rest of the run; nullptr (with the
  // reason in error) when SDL2 is not installed here or lacks a function.
  static const SdlLibrary* Open(std::string& error);
};

}  // namespace quillow
