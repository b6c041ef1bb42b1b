// Screenshot files: names that never overwrite an earlier picture, written as atomic files so
// that nobody reads half a picture.
#include "console/window/screenshot.h"

#include <png.h>

#include <cstring>

#include "console/files/atomic_file.h"

std::string ScreenshotName(std::string_view prefix, const std::tm& when,
                           const std::function<bool(const std::string&)>& taken) {
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &when);
  const std::string stem = std::string(prefix) + "-" + stamp;
  std::string name = stem + ".png";
  for (int number = 2; taken(name); ++number) name = stem + "-" + std::to_string(number) + ".png";
  return name;
}

bool WriteRgbPng(const std::string& path, const std::vector<std::uint8_t>& rgb, int width,
                 int height, std::string& error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  // Encoded in memory, then written as a score file is: libpng's own file writer would open a
  // name that another user may have planted as a link.
  png_alloc_size_t size = 0;
  bool encoded = png_image_write_to_memory(&image, nullptr, &size, 0, rgb.data(), 0, nullptr) != 0;
  std::vector<std::uint8_t> png(size);
  if (encoded) {
    encoded = png_image_write_to_memory(&image, png.data(), &size, 0, rgb.data(), 0, nullptr) != 0;
    png.resize(size);
  }
  if (!encoded) error = image.message;
  png_image_free(&image);
  if (!encoded) return false;
  FileFailure failure;
  if (!ReplaceFile(path, {reinterpret_cast<const char*>(png.data()), png.size()}, failure)) {
    error = failure.reason;
    return false;
  }
  return true;
}
