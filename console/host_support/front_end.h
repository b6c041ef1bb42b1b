// What the player chose on the command line for the front-end, shared by the hosts.
#pragma once

#include <string_view>

struct FrontEndOptions {
  bool mute = false;       // start with sound muted (F9 toggles it)
  std::string_view title;  // the program's name, for the window's or the terminal's title
};
