// The window's connection to an X display, watched: when it breaks (the window killed from
// outside, the X server gone) the run ends with one line instead of the X library's own message
// and exit.
#pragma once

// Installs the watch on the X library when SDL drives an X display.
void WatchDisplayLink();
// Whether the connection broke; nothing of the display may be touched afterwards.
bool DisplayLinkLost();
