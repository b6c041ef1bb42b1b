// Cuts a rectangle out of a game's screen picture and scales it to a square icon:
//   icon_cut INPUT.png X Y WIDTH HEIGHT SIZE OUTPUT.png
// The screen's pixels are taller than wide (640 x 350 shown at 4:3), so a rectangle about 1.37
// times as wide as high comes out square. Each icon pixel is the mean of the screen pixels it
// covers, weighted by how much of each it covers.
#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;  // 3 bytes a pixel, rows top down
};

bool Read(const char* path, Picture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path) == 0) return false;
  image.format = PNG_FORMAT_RGB;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.rgb.resize(PNG_IMAGE_SIZE(image));
  return png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) != 0;
}

bool Write(const char* path, const Picture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(picture.width);
  image.height = static_cast<png_uint_32>(picture.height);
  image.format = PNG_FORMAT_RGB;
  return png_image_write_to_file(&image, path, 0, picture.rgb.data(), 0, nullptr) != 0;
}

// How much of screen pixel `k` the span of icon pixel `icon` covers, along one axis: icon pixels
// are `scale` screen pixels long, the first starting at screen pixel `start`.
double Cover(double start, double scale, int icon, int k) {
  const double low = start + icon * scale;
  const double high = low + scale;
  return std::max(0.0, std::min(high, k + 1.0) - std::max(low, static_cast<double>(k)));
}

Picture Cut(const Picture& screen, int x, int y, int width, int height, int size) {
  Picture icon{size, size, std::vector<unsigned char>(static_cast<std::size_t>(size) * size * 3)};
  const double scaleX = static_cast<double>(width) / size;
  const double scaleY = static_cast<double>(height) / size;
  for (int row = 0; row < size; ++row) {
    for (int column = 0; column < size; ++column) {
      double sum[3] = {0, 0, 0};
      double weight = 0;
      const int firstY = y + static_cast<int>(std::floor(row * scaleY));
      const int lastY = y + static_cast<int>(std::ceil((row + 1) * scaleY));
      const int firstX = x + static_cast<int>(std::floor(column * scaleX));
      const int lastX = x + static_cast<int>(std::ceil((column + 1) * scaleX));
      for (int sy = firstY; sy < lastY; ++sy) {
        const double wy = Cover(y, scaleY, row, sy);
        for (int sx = firstX; sx < lastX; ++sx) {
          const double w = wy * Cover(x, scaleX, column, sx);
          const unsigned char* pixel =
              &screen.rgb[(static_cast<std::size_t>(sy) * screen.width + sx) * 3];
          for (int c = 0; c < 3; ++c) sum[c] += w * pixel[c];
          weight += w;
        }
      }
      unsigned char* out = &icon.rgb[(static_cast<std::size_t>(row) * size + column) * 3];
      for (int c = 0; c < 3; ++c) out[c] = static_cast<unsigned char>(std::lround(sum[c] / weight));
    }
  }
  return icon;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 8) {
    std::fprintf(stderr, "usage: icon_cut INPUT.png X Y WIDTH HEIGHT SIZE OUTPUT.png\n");
    return 2;
  }
  Picture screen;
  if (!Read(argv[1], screen)) {
    std::fprintf(stderr, "icon_cut: cannot read the picture %s\n", argv[1]);
    return 1;
  }
  const int x = std::atoi(argv[2]);
  const int y = std::atoi(argv[3]);
  const int width = std::atoi(argv[4]);
  const int height = std::atoi(argv[5]);
  const int size = std::atoi(argv[6]);
  if (x < 0 || y < 0 || width <= 0 || height <= 0 || size <= 0 || x + width > screen.width ||
      y + height > screen.height) {
    std::fprintf(stderr, "icon_cut: the rectangle %d,%d %dx%d is not inside the %dx%d picture\n", x,
                 y, width, height, screen.width, screen.height);
    return 1;
  }
  if (!Write(argv[7], Cut(screen, x, y, width, height, size))) {
    std::fprintf(stderr, "icon_cut: cannot write %s\n", argv[7]);
    return 1;
  }
  return 0;
}
