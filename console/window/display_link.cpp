// The X library calls its input/output error handler when the connection breaks, and exits the
// process if the handler returns; ours ends the run instead (the error unwinds out of the X call,
// and the host leaves the dead display alone from then on).
#include "console/window/display_link.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <string>

#include "console/host/run.h"

namespace {

bool lost = false;

int OnLinkLost(Display* /*display*/) {
  lost = true;
  const char* name = std::getenv("DISPLAY");
  EndRun(ExitStatus::Error,
         "the connection to the display " + std::string(name != nullptr ? name : "") +
             " broke (the window was closed from outside or the X server ended)");
}

}  // namespace

void WatchDisplayLink() {
  lost = false;
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && std::string(driver) == "x11") XSetIOErrorHandler(OnLinkLost);
}

bool DisplayLinkLost() { return lost; }

bool WindowManaged(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return true;
  }
  Display* display = info.info.x11.display;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long left = 0;
  unsigned char* value = nullptr;
  const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                        XA_WINDOW, &type, &format, &count, &left, &value);
  const bool managed = status == Success && type == XA_WINDOW && count == 1;
  if (value != nullptr) XFree(value);
  return managed;
}
