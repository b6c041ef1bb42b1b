// The window's sleep between events on an X display: poll() on the display's connection and on
// the ending signals' descriptor until the deadline, in place of SDL's wait, which looks at the
// display and the devices twice before each sleep. SDL's event pump still runs once after each
// wake, so that every event, a gamepad plugged in and text typed included, comes as before.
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
