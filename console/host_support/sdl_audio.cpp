// dlopen of the SDL2 runtime library by its soname. A process that already has SDL2 (a window
// host linked against it) gets that same copy back.
#include "console/host_support/sdl_audio.h"

#include <dlfcn.h>

namespace {

template <typename Function>
bool Take(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}

const SdlAudio* Load() {
  void* library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return nullptr;
  static SdlAudio calls{};
  const bool complete = Take(library, "SDL_SetHint", calls.SetHint) &&
                        Take(library, "SDL_InitSubSystem", calls.InitSubSystem) &&
                        Take(library, "SDL_QuitSubSystem", calls.QuitSubSystem) &&
                        Take(library, "SDL_OpenAudioDevice", calls.OpenAudioDevice) &&
                        Take(library, "SDL_CloseAudioDevice", calls.CloseAudioDevice) &&
                        Take(library, "SDL_PauseAudioDevice", calls.PauseAudioDevice) &&
                        Take(library, "SDL_LockAudioDevice", calls.LockAudioDevice) &&
                        Take(library, "SDL_UnlockAudioDevice", calls.UnlockAudioDevice);
  // The library stays loaded for the process: its threads may outlive any one output.
  return complete ? &calls : nullptr;
}

}  // namespace

const SdlAudio* LoadSdlAudio() {
  static const SdlAudio* const calls = Load();
  return calls;
}
