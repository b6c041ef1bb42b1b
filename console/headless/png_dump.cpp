// PNG dumps of the screen through libpng's simplified writer: the rasterised 640 x 350 frame,
// encoded in memory and then written as an atomic file (libpng's own file writer removes the
// path it was given when a write fails, whatever that path names). libpng is loaded by its
// soname on the first dump, so that a run that asks for no picture never maps it nor zlib.
#include "console/headless/png_dump.h"

#include <dlfcn.h>
#include <png.h>

#include <cstring>
#include <vector>

#include "console/files/atomic_file.h"
#include "console/host/raster.h"
#include "console/host_support/library_call.h"

namespace {

constexpr const char* PngLibrary = "libpng16.so.16";

struct PngCalls {
  decltype(&png_image_write_to_memory) WriteToMemory = nullptr;
  decltype(&png_image_free) Free = nullptr;
  std::string failure;  // why the library cannot be used, when it cannot
};

PngCalls Load() {
  PngCalls calls;
  void* library = dlopen(PngLibrary, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    const char* reason = dlerror();
    calls.failure = std::string("libpng is not installed (") + (reason != nullptr ? reason : "") +
                    "; Debian's package is libpng16-16)";
    return calls;
  }
  // It stays loaded for the process: a later dump uses it again.
  if (!TakeLibraryCall(library, "png_image_write_to_memory", calls.WriteToMemory) ||
      !TakeLibraryCall(library, "png_image_free", calls.Free)) {
    calls.failure = std::string(PngLibrary) + " lacks the simplified writer";
  }
  return calls;
}

const PngCalls& Png() {
  static const PngCalls calls = Load();
  return calls;
}

// The PNG bytes of an RGB frame; false with `error` when libpng is missing or refuses.
bool EncodePng(const std::vector<std::uint8_t>& rgb, std::vector<std::uint8_t>& png,
               std::string& error) {
  const PngCalls& calls = Png();
  if (!calls.failure.empty()) {
    error = calls.failure;
    return false;
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = FrameWidth;
  image.height = FrameHeight;
  image.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  // The first call only measures.
  bool encoded = calls.WriteToMemory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr) != 0;
  if (encoded) {
    png.resize(size);
    encoded = calls.WriteToMemory(&image, png.data(), &size, 0, rgb.data(), 0, nullptr) != 0;
    png.resize(size);
  }
  if (!encoded) error = image.message;
  calls.Free(&image);
  return encoded;
}

}  // namespace

bool WritePngDump(const ConsoleModel& model, const std::string& path, std::string& error) {
  std::vector<std::uint8_t> rgb;
  RasteriseScreen(model, true, rgb);
  std::vector<std::uint8_t> png;
  if (!EncodePng(rgb, png, error)) {
    error = "cannot write the picture " + path + ": " + error;
    return false;
  }
  FileFailure failure;
  if (!ReplaceFile(path, {reinterpret_cast<const char*>(png.data()), png.size()}, failure)) {
    error = "cannot write the picture " + path + ": " + failure.reason;
    return false;
  }
  return true;
}
