// The terminal front-end: ncursesw text, graphics in block symbols or pictures, SDL2 audio.
#pragma once

#include <memory>
#include <string>

#include "console/host/host.h"
#include "console/host_support/front_end.h"

// Opens the terminal; nullptr with `error` when standard input or output is not a terminal.
std::unique_ptr<Host> MakeTerminalHost(const FrontEndOptions& options, std::string& error);
