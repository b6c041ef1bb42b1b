// PNG dumps of the screen through libpng's simplified writer: the rasterised 640 x 350 frame.
#include "console/headless/png_dump.h"

#include <png.h>

#include <cstring>
#include <vector>

#include "console/raster.h"

bool WritePngDump(const ConsoleModel& model, const std::string& path, std::string& error) {
  std::vector<std::uint8_t> rgb;
  RasteriseScreen(model, true, rgb);
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = FrameWidth;
  image.height = FrameHeight;
  image.format = PNG_FORMAT_RGB;
  const int written = png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr);
  if (written == 0) {
    error = "cannot write the picture " + path + ": " + image.message;
    png_image_free(&image);
    return false;
  }
  png_image_free(&image);
  return true;
}
