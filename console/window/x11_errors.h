// Xlib's handling of one error that SDL's own X11 code can leave behind when a window closes.
#pragma once

// SDL wakes its event wait by sending an event to the window over a second X connection. When
// the window closes, the server may read the window's destruction before that event, and the
// error comes back on that connection; Xlib's default handler would end the program with status
// 1 for it. This lets exactly that error pass (a BadWindow of an X_SendEvent) and hands every
// other one to the handler before. Called before the video starts, so that SDL's own handler
// passes errors on to this one.
void LetStaleWakeUpsPass();
