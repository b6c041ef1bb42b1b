// The few SDL2 audio calls the tone output makes, taken from the SDL2 library loaded at run
// time on first use: a program that never plays a sound never maps SDL nor what it pulls in.
#pragma once

#include <SDL.h>

struct SdlAudio {
  decltype(&SDL_SetHint) SetHint;
  decltype(&SDL_InitSubSystem) InitSubSystem;
  decltype(&SDL_QuitSubSystem) QuitSubSystem;
  decltype(&SDL_OpenAudioDevice) OpenAudioDevice;
  decltype(&SDL_CloseAudioDevice) CloseAudioDevice;
  decltype(&SDL_PauseAudioDevice) PauseAudioDevice;
  decltype(&SDL_LockAudioDevice) LockAudioDevice;
  decltype(&SDL_UnlockAudioDevice) UnlockAudioDevice;
};

// Loads SDL2 the first time (thread-safe); nullptr when the library or a call is missing.
const SdlAudio* LoadSdlAudio();
