/*
 * Puts an Xlib error handler in front of the current one, swallowing one kind of error and
 * forwarding the rest.
 */
#include "console/window/x11_errors.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

namespace {

XErrorHandler before = nullptr;

int PassStaleWakeUps(Display* display, XErrorEvent* error) {
  if (error->error_code == BadWindow && error->request_code == X_SendEvent) return 0;
  return before != nullptr ? before(display, error) : 0;
}

}  // namespace

void LetStaleWakeUpsPass() {
  // The static runs this once; a second installation would store this handler in before and make
  // it call itself without end.
  static const bool installed = [] {
    before = XSetErrorHandler(PassStaleWakeUps);
    return true;
  }();
  static_cast<void>(installed);
}
