// The window's sleep between events on an X display: poll() on the display's connection and on
// the ending signals' descriptor until the deadline, in place of SDL's wait, which looks at the
// display and the devices twice before each sleep. The host still runs SDL's event pump after a
// wake that brought something, and twice a second otherwise, so that every event comes as
// before (a gamepad plugged in and an input method's text included, within half a second).
#pragma once

struct SDL_Window;
struct DisplayWait;  // the display's connection and the signals' descriptor

// The wait for `window`'s display; nullptr where SDL drives no X display (SDL's wait serves).
DisplayWait* OpenDisplayWait(SDL_Window* window, int signalFd);
void CloseDisplayWait(DisplayWait* wait);

// Whether it can serve now: there is one, and no joystick is open (SDL reads those by polling,
// which its own wait does).
bool OwnWaitServes(const DisplayWait* wait);

// Sleeps until the display has something to read, an ending signal came, or `timeout_ms` ran
// out; not at all when events wait already (read into the X library, or in SDL's queue). False
// when it ran out with nothing come.
bool AwaitDisplay(const DisplayWait& wait, int timeout_ms);
