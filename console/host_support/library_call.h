// Calls taken from a library loaded at run time (dlopen by soname), so that a run that never
// needs the library never maps it: each by its name, into a pointer of the call's own type.
#pragma once

#include <dlfcn.h>

// Points `function` at `name` in `library`; false when the library has no such call.
template <typename Function>
bool TakeLibraryCall(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(library, name));
  return function != nullptr;
}
