// The X library calls its input/output error handler when the connection breaks, and exits the
// process if the handler returns; ours ends the run instead (the error unwinds out of the X call,
// and the host leaves the dead display alone from then on).
#include "console/window/display_link.h"

#include <SDL.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <string>

#include "console/run.h"

namespace {

bool lost = false;

int OnLinkLost(Display* /*display*/) {
  lost = true;
  const char* name = std::getenv("DISPLAY");
  EndRun(1, "the connection to the display " + std::string(name != nullptr ? name : "") +
                " broke (the window was closed from outside or the X server ended)");
}

}  // namespace

void WatchDisplayLink() {
  lost = false;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && std::string(driver) == "x11") XSetIOErrorHandler(OnLinkLost);
}

bool DisplayLinkLost() { return lost; }
