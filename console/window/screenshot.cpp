// Screenshot files: names that never overwrite an earlier picture, written through a temporary
// name so that nobody reads half a picture.
#include "console/window/screenshot.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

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
  const std::string temporary = path + ".part";
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGB;
  if (png_image_write_to_file(&image, temporary.c_str(), 0, rgb.data(), 0, nullptr) == 0) {
    error = image.message;
    png_image_free(&image);
    std::remove(temporary.c_str());
    return false;
  }
  png_image_free(&image);
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    error = std::strerror(errno);
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}
