// Small changes of the window's pixels (a cursor's cell, a few text cells) handed to the X
// server straight from the window's surface, without SDL's wait for the server's answer after
// each hand-over: that round trip is a second wake-up of the process at every turn of a blink.
// The pixels go in the request itself, so the surface may change at once after it. Large
// changes, and displays other than X, keep SDL's shared-memory path.
#pragma once

#include <SDL.h>

struct _XDisplay;
struct _XGC;
struct _XImage;

struct BandPut {
  _XDisplay* display = nullptr;  // null: SDL hands every change over
  unsigned long window = 0;
  _XGC* gc = nullptr;
  _XImage* image = nullptr;  // a header over the surface's pixels, not owning them
};

// Sets `put` up for `surface`, the window's own pixels at its present size; leaves it unset
// (SDL's path) where they cannot go to the server as they are.
void OpenBandPut(BandPut& put, SDL_Window* window, SDL_Surface* surface);
// Forgets the surface (before a resize takes it); the display's resources are kept.
void ForgetBandSurface(BandPut& put);
// Frees what the display holds for it; not to be called once the display is gone.
void CloseBandPut(BandPut& put);

// Hands `rects` of the surface to the display when they are small enough to go without shared
// memory; false when SDL is to hand them over instead.
bool PutBands(BandPut& put, const SDL_Rect* rects, int count);
