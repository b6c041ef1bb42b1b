// The window's X display, where SDL alone does not say enough: its connection, watched (when it
// breaks, the window killed from outside or the X server gone, the run ends with one line instead
// of the X library's own message and exit), and whether a window manager runs there.
#pragma once

struct SDL_Window;

// Installs the watch on the X library when SDL drives an X display.
void WatchDisplayLink();
// Whether the connection broke; nothing of the display may be touched afterwards.
bool DisplayLinkLost();

// Whether something manages the window: a compositor, or on X a window manager that says so.
// Without one, a fullscreen request to the window manager is never answered.
bool WindowManaged(SDL_Window* window);
