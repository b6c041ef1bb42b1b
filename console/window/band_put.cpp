#include "console/window/band_put.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <vector>

struct BandPut {
  Display* display = nullptr;
  Window window = 0;
  Visual* visual = nullptr;
  int depth = 0;
  GC gc = nullptr;
  XImage* image = nullptr;  // over the surface's pixels, not owning them; null: SDL's path
};

namespace {

// Beyond this many bytes a change goes through SDL's shared memory: copying it into the
// connection would cost more than the round trip it saves.
constexpr long LargestBand_bytes = 256 * 1024;

void ForgetImage(BandPut& put) {
  if (put.image == nullptr) return;
  put.image->data = nullptr;  // SDL's pixels
  XDestroyImage(put.image);
  put.image = nullptr;
}

}  // namespace

BandPut* OpenBandPut(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) {
    return nullptr;
  }
  XWindowAttributes attributes;
  if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) == 0) {
    return nullptr;
  }
  GC gc = XCreateGC(info.info.x11.display, info.info.x11.window, 0, nullptr);
  if (gc == nullptr) return nullptr;
  return new BandPut{info.info.x11.display,
                     info.info.x11.window,
                     attributes.visual,
                     attributes.depth,
                     gc,
                     nullptr};
}

void FitBandSurface(BandPut& put, SDL_Surface* surface) {
  ForgetImage(put);
  if (surface == nullptr || surface->format->BytesPerPixel != 4 || SDL_MUSTLOCK(surface)) return;
  XImage* image =
      XCreateImage(put.display, put.visual, static_cast<unsigned>(put.depth), ZPixmap, 0,
                   static_cast<char*>(surface->pixels), static_cast<unsigned>(surface->w),
                   static_cast<unsigned>(surface->h), 32, surface->pitch);
  if (image == nullptr) return;
  put.image = image;
  // Only pixels the server reads as SDL wrote them: four bytes each, the visual's masks.
  const SDL_PixelFormat& format = *surface->format;
  if (image->bits_per_pixel != 32 || image->red_mask != format.Rmask ||
      image->green_mask != format.Gmask || image->blue_mask != format.Bmask) {
    ForgetImage(put);
  }
}

void CloseBandPut(BandPut* put, bool displayThere) {
  if (put == nullptr) return;
  ForgetImage(*put);
  if (displayThere) {
    XFreeGC(put->display, put->gc);
  } else {
    // A display that is gone cannot be asked to free its graphics context; the X library's
    // record of it is kept, with the rest of the dead display, to the process's end (never
    // destroyed, so that it is still held when the process ends).
    static auto* leftWithTheDisplay = new std::vector<GC>;
    leftWithTheDisplay->push_back(put->gc);
  }
  delete put;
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
  return true;
}
