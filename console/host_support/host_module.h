// A host built as a module that the program loads at run time, so that a run on another host
// never maps this host's libraries: the one function such a module exports. The module takes
// the console model's functions from the program that loads it.
#pragma once

#include <string>

#include "console/host_support/front_end.h"

struct Host;

// Opens the host; nullptr with `error` when it cannot. The caller owns the host.
using MakeModuleHostFunction = Host* (*)(const FrontEndOptions& options, std::string& error);
inline constexpr const char* MakeModuleHostName = "MakeModuleHost";
