// dlopen of a host module. The program exports the symbols the modules take from it (a list
// made from the modules at build time), so the module finds the console model there; it is
// never unloaded, since the hosts it made may be torn down as late as the exit hooks.
#include "program/host_modules.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>

#include "console/host_support/host_module.h"

namespace {

std::string ProgramFolder() {
  char path[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return {};
  const std::string program(path, static_cast<std::size_t>(length));
  return program.substr(0, program.rfind('/') + 1);
}

}  // namespace

std::unique_ptr<Host> OpenModuleHost(const std::string& fileName, const std::string& builtPath,
                                     const FrontEndOptions& options, std::string& error) {
  void* module = nullptr;
  if (const std::string folder = ProgramFolder(); !folder.empty()) {
    module = dlopen((folder + fileName).c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr) {
      module =
          dlopen((folder + HOST_MODULES_FROM_PROGRAM + fileName).c_str(), RTLD_NOW | RTLD_LOCAL);
    }
  }
  if (module == nullptr && !builtPath.empty()) {
    module = dlopen(builtPath.c_str(), RTLD_NOW | RTLD_LOCAL);
  }
  if (module == nullptr) {
    const char* reason = dlerror();
    error = "cannot load the front-end " + fileName + ": " + (reason != nullptr ? reason : "");
    return nullptr;
  }
  auto make = reinterpret_cast<MakeModuleHostFunction>(dlsym(module, MakeModuleHostName));
  if (make == nullptr) {
    error = "the front-end " + fileName + " has no " + MakeModuleHostName;
    return nullptr;
  }
  return std::unique_ptr<Host>(make(options, error));
}
