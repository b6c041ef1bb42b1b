#include "console/window/band_put.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// Beyond this many bytes a change goes through SDL's shared memory: copying it into the
// connection would cost more than the round trip it saves.
constexpr long LargestBand_bytes = 256 * 1024;

}  // namespace

void OpenBandPut(BandPut& put, SDL_Window* window, SDL_Surface* surface) {
  ForgetBandSurface(put);
  if (surface == nullptr || surface->format->BytesPerPixel != 4 || SDL_MUSTLOCK(surface)) return;
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  Display* display = info.info.x11.display;
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, info.info.x11.window, &attributes) == 0) return;
  if (put.gc == nullptr) put.gc = XCreateGC(display, info.info.x11.window, 0, nullptr);
  if (put.gc == nullptr) return;
  put.display = display;
  put.window = info.info.x11.window;
  XImage* image =
      XCreateImage(display, attributes.visual, static_cast<unsigned>(attributes.depth), ZPixmap,
                   0, static_cast<char*>(surface->pixels), static_cast<unsigned>(surface->w),
                   static_cast<unsigned>(surface->h), 32, surface->pitch);
  // Only pixels the server reads as SDL wrote them: four bytes each, the visual's masks.
  const SDL_PixelFormat& format = *surface->format;
  if (image != nullptr &&
      (image->bits_per_pixel != 32 || image->red_mask != format.Rmask ||
       image->green_mask != format.Gmask || image->blue_mask != format.Bmask)) {
    image->data = nullptr;
    XDestroyImage(image);
    image = nullptr;
  }
  put.image = image;
}

void ForgetBandSurface(BandPut& put) {
  if (put.image == nullptr) return;
  put.image->data = nullptr;  // SDL's pixels
  XDestroyImage(put.image);
  put.image = nullptr;
}

void CloseBandPut(BandPut& put) {
  ForgetBandSurface(put);
  if (put.gc != nullptr) XFreeGC(put.display, put.gc);
  put = {};
}

bool PutBands(BandPut& put, const SDL_Rect* rects, int count) {
  if (put.image == nullptr) return false;
  long bytes = 0;
  for (int i = 0; i < count; ++i) bytes += 4L * rects[i].w * rects[i].h;
  if (bytes > LargestBand_bytes) return false;
  for (int i = 0; i < count; ++i) {
    const SDL_Rect& rect = rects[i];
    XPutImage(put.display, put.window, put.gc, put.image, rect.x, rect.y, rect.x, rect.y,
              static_cast<unsigned>(rect.w), static_cast<unsigned>(rect.h));
  }
  // They leave at the host's next look at the display or its next wait, which flush.
  return true;
}
