// The window front-end: SDL2 video for the screen and the keys, the shared tone output for sound.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "console/host/host.h"
#include "console/host_support/front_end.h"

// Opens the window titled `title`; nullptr with `error` when no display is named (nor an SDL
// video driver chosen by hand with SDL_VIDEODRIVER) or SDL cannot open a window on it.
std::unique_ptr<Host> MakeWindowHost(const FrontEndOptions& options, std::string_view title,
                                     std::string& error);
