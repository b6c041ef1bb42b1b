// The window host as a loadable module: its entry for the program.
#include "console/host_support/host_module.h"
#include "console/window/window_host.h"

extern "C" Host* MakeModuleHost(const FrontEndOptions& options, std::string& error) {
  return MakeWindowHost(options, options.title, error).release();
}

// The entry keeps the type the program calls it through.
[[maybe_unused]] static constexpr MakeModuleHostFunction CheckedEntry = &MakeModuleHost;
