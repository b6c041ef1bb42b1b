// Finds the board's picture in a capture of a terminal window:
//   picture_probe CAPTURE.png FRAME.png
// Every pixel of the capture is taken as the nearest of FRAME's colours; the board (rows 0-335
// of the 640 x 350 FRAME) must then appear in it pixel for pixel, at a whole scale. Prints
// "same: scale S at X,Y" (status 0), or the best place found and how many pixels differ there
// (status 1); 2 for a file that cannot be read.
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int BoardWidth = 640;
constexpr int BoardHeight = 336;

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;
};

bool ReadPng(const std::string& path, Picture& picture) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0) return false;
  image.format = PNG_FORMAT_RGB;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.rgb.resize(PNG_IMAGE_SIZE(image));
  return png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr) != 0;
}

int Packed(const Picture& picture, int x, int y) {
  const unsigned char* p = &picture.rgb[(static_cast<std::size_t>(y) * picture.width + x) * 3];
  return p[0] << 16 | p[1] << 8 | p[2];
}

int Distance(int a, int b) {
  int sum = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    const int d = (a >> shift & 255) - (b >> shift & 255);
    sum += d * d;
  }
  return sum;
}

// The capture as indices into `colours`, each pixel the nearest one.
std::vector<int> Nearest(const Picture& capture, const std::vector<int>& colours) {
  std::vector<int> indices(static_cast<std::size_t>(capture.width) * capture.height);
  for (int y = 0; y < capture.height; ++y) {
    for (int x = 0; x < capture.width; ++x) {
      const int colour = Packed(capture, x, y);
      int best = 0;
      for (std::size_t i = 1; i < colours.size(); ++i) {
        if (Distance(colour, colours[i]) < Distance(colour, colours[best]))
          best = static_cast<int>(i);
      }
      indices[static_cast<std::size_t>(y) * capture.width + x] = best;
    }
  }
  return indices;
}

struct Place {
  int scale = 0;
  int x = 0;
  int y = 0;
  long differing = -1;
};

long Differing(const std::vector<int>& board, const std::vector<int>& shown, int shownWidth,
               int scale, int left, int top, long giveUp) {
  long differing = 0;
  for (int y = 0; y < BoardHeight * scale; ++y) {
    for (int x = 0; x < BoardWidth * scale; ++x) {
      const int wanted = board[static_cast<std::size_t>(y / scale) * BoardWidth + x / scale];
      if (shown[static_cast<std::size_t>(top + y) * shownWidth + left + x] != wanted &&
          ++differing > giveUp) {
        return differing;
      }
    }
  }
  return differing;
}

}  // namespace

int main(int argc, char** argv) {
  Picture capture;
  Picture frame;
  if (argc != 3 || !ReadPng(argv[1], capture) || !ReadPng(argv[2], frame) ||
      frame.width != BoardWidth || frame.height < BoardHeight) {
    std::fprintf(stderr, "usage: picture_probe CAPTURE.png FRAME.png (readable PNG files)\n");
    return 2;
  }
  std::vector<int> colours;
  std::vector<int> board(static_cast<std::size_t>(BoardWidth) * BoardHeight);
  for (int y = 0; y < BoardHeight; ++y) {
    for (int x = 0; x < BoardWidth; ++x) {
      const int colour = Packed(frame, x, y);
      auto found = std::find(colours.begin(), colours.end(), colour);
      if (found == colours.end()) found = colours.insert(colours.end(), colour);
      board[static_cast<std::size_t>(y) * BoardWidth + x] =
          static_cast<int>(found - colours.begin());
    }
  }
  const std::vector<int> shown = Nearest(capture, colours);
  Place best;
  for (int scale = 1; BoardWidth * scale <= capture.width && BoardHeight * scale <= capture.height;
       ++scale) {
    for (int top = 0; top + BoardHeight * scale <= capture.height; ++top) {
      for (int left = 0; left + BoardWidth * scale <= capture.width; ++left) {
        // A place whose corner pixels differ is no candidate; the rest are counted in full.
        if (shown[static_cast<std::size_t>(top) * capture.width + left] != board[0]) continue;
        const long limit = best.differing < 0 ? 1L << 40 : best.differing;
        const long differing = Differing(board, shown, capture.width, scale, left, top, limit);
        if (best.differing < 0 || differing < best.differing) best = {scale, left, top, differing};
        if (differing == 0) {
          std::printf("same: scale %d at %d,%d\n", scale, left, top);
          return 0;
        }
      }
    }
  }
  std::printf("differs: %ld pixels at best (scale %d at %d,%d)\n", best.differing, best.scale,
              best.x, best.y);
  return 1;
}
