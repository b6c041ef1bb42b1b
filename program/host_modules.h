// The hosts built as modules: found beside the program, in the installed library folder or where
// the build put them, and
// loaded only when the player's choice needs them.
#pragma once

#include <memory>
#include <string>

#include "console/host/host.h"
#include "console/host_support/front_end.h"

// Loads the module `fileName` and opens its host; nullptr with `error` when either fails.
std::unique_ptr<Host> OpenModuleHost(const std::string& fileName, const std::string& builtPath,
                                     const FrontEndOptions& options, std::string& error);
