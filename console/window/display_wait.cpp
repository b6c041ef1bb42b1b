#include "console/window/display_wait.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <unistd.h>

struct DisplayWait {
  Display* display = nullptr;
  int connection = -1;
  int signalFd = -1;
};

DisplayWait* OpenDisplayWait(SDL_Window* window, int signalFd) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
      info.subsystem != SDL_SYSWM_X11 || info.info.x11.display == nullptr) {
    return nullptr;
  }
  Display* display = info.info.x11.display;
  return new DisplayWait{display, ConnectionNumber(display), signalFd};
}

void CloseDisplayWait(DisplayWait* wait) { delete wait; }

bool OwnWaitServes(const DisplayWait* wait) {
  if (wait == nullptr) return false;
  return SDL_WasInit(SDL_INIT_JOYSTICK) == 0 || SDL_NumJoysticks() == 0;
}

namespace {

// Events that a reply brought in with it sit in the X library and leave the connection quiet.
bool EventsWaiting(const DisplayWait& wait) {
  return XEventsQueued(wait.display, QueuedAlready) > 0 ||
         SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) == SDL_TRUE;
}

void DrainSignalFd(int fd) {
  char bytes[16];
  while (read(fd, bytes, sizeof bytes) > 0) {
  }
}

}  // namespace

bool AwaitDisplay(const DisplayWait& wait, int timeout_ms) {
  if (EventsWaiting(wait)) return true;
  // Requests still in the X library's buffer (a band put on screen) go out before the sleep.
  XFlush(wait.display);
  pollfd watched[2] = {{wait.connection, POLLIN, 0}, {wait.signalFd, POLLIN, 0}};
  const nfds_t count = wait.signalFd >= 0 ? 2 : 1;
  const int ready = poll(watched, count, timeout_ms);
  if (count == 2 && (watched[1].revents & POLLIN) != 0) DrainSignalFd(wait.signalFd);
  return ready != 0;  // a failed poll (a signal) ends the sleep as an event would
}
