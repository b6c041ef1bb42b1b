// dlopen of the SDL2 runtime library by its soname. A process that already has SDL2 (a window
// host linked against it) gets that same copy back.
#include "console/host_support/sdl_audio.h"

#include <dlfcn.h>

#include "console/host_support/library_call.h"

namespace {

const SdlAudio* Load() {
  void* library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return nullptr;
  static SdlAudio calls{};
  const bool complete = TakeLibraryCall(library, "SDL_SetHint", calls.SetHint) &&
                        TakeLibraryCall(library, "SDL_InitSubSystem", calls.InitSubSystem) &&
                        TakeLibraryCall(library, "SDL_QuitSubSystem", calls.QuitSubSystem) &&
                        TakeLibraryCall(library, "SDL_OpenAudioDevice", calls.OpenAudioDevice) &&
                        TakeLibraryCall(library, "SDL_CloseAudioDevice", calls.CloseAudioDevice) &&
                        TakeLibraryCall(library, "SDL_PauseAudioDevice", calls.PauseAudioDevice) &&
                        TakeLibraryCall(library, "SDL_LockAudioDevice", calls.LockAudioDevice) &&
                        TakeLibraryCall(library, "SDL_UnlockAudioDevice", calls.UnlockAudioDevice);
  // The library stays loaded for the process: its threads may outlive any one output.
  return complete ? &calls : nullptr;
}

}  // namespace

const SdlAudio* LoadSdlAudio() {
  static const SdlAudio* const calls = Load();
  return calls;
}
