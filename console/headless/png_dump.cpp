// PNG dumps of the screen through libpng's simplified writer: the rasterised 640 x 350 frame,
// encoded in memory and then written as an atomic file (libpng's own file writer removes the
// path it was given when a write fails, whatever that path names).
#include "console/headless/png_dump.h"

#include <png.h>

#include <cstring>
#include <vector>

#include "console/files/atomic_file.h"
#include "console/host/raster.h"

namespace {

// The PNG bytes of an RGB frame; false with `error` when libpng refuses.
bool EncodePng(const std::vector<std::uint8_t>& rgb, std::vector<std::uint8_t>& png,
               std::string& error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = FrameWidth;
  image.height = FrameHeight;
  image.format = PNG_FORMAT_RGB;
  png_alloc_size_t size = 0;
  // The first call only measures.
  bool encoded = png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr) != 0;
  if (encoded) {
    png.resize(size);
    encoded = png_image_write_to_memory(&image, png.data(), &size, 0, rgb.data(), 0, nullptr) != 0;
    png.resize(size);
  }
  if (!encoded) error = image.message;
  png_image_free(&image);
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
