// Small changes of the window's pixels (a cursor's cell, a few text cells) handed to the X
// server straight from the window's surface, without SDL's wait for the server's answer after
// each hand-over: that round trip is a second wake-up of the process at every turn of a blink.
// The pixels go in the request itself, so the surface may change at once after it. Large
// changes, and displays other than X, keep SDL's shared-memory path.
#pragma once

#include <SDL.h>

struct BandPut;  // the display's connection, a graphics context and a header over the pixels

// The hand-over for `window`; nullptr where SDL drives no X display (SDL's path serves).
BandPut* OpenBandPut(SDL_Window* window);
// Fits it to `surface`, the window's own pixels at their present size, or to none (before a
// resize takes them, or where they cannot go to the server as they are).
void FitBandSurface(BandPut& put, SDL_Surface* surface);
// Frees it; what the display holds for it only while the display is there.
void CloseBandPut(BandPut* put, bool displayThere);

// Queues `rects` of the surface for the display (they leave at the next flush of the
// connection) when they are small enough to go without shared memory; false when SDL is to hand
// them over instead.
bool PutBands(BandPut& put, const SDL_Rect* rects, int count);
