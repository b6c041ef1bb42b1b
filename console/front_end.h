// What the player chose on the command line for the front-end, shared by the hosts.
#pragma once

struct FrontEndOptions {
  bool mute = false;  // start with sound muted (F9 toggles it)
};
