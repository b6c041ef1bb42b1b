// Where each ring of pelloran's rows A, D and G opens, read from a 640 x 350 picture of the
// board (a headless PNG): the answer sheet of the by-eye reading of bench/openings_by_eye.sh.
//   ring_openings BOARD.png
// Prints three lines, "A URDL...", one letter a ring (U up, R right, D down, L left, ? when the
// picture does not tell), columns 1 to 10. A direction is the opening when both of the ring's
// circles are black there; the point straight along a direction on a ring's own circle is never
// covered by a neighbour's circle, so the picture tells it even where it hides the gap.
#include <png.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int Width = 640;
constexpr int Height = 350;
constexpr double Aspect = 187.0 / 256.0;

struct Board {
  std::vector<unsigned char> rgb;
  bool Black(int x, int y) const {
    const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * Width + x) * 3];
    return p[0] == 0 && p[1] == 0 && p[2] == 0;
  }
};

bool ReadBoard(const char* path, Board& board) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path) == 0) return false;
  if (image.width != Width || image.height != Height) return false;
  image.format = PNG_FORMAT_RGB;
  board.rgb.resize(PNG_IMAGE_SIZE(image));
  return png_image_finish_read(&image, nullptr, board.rgb.data(), 0, nullptr) != 0;
}

// Whether the ring around (x, y) is black at both radii in the direction (dx, dy).
bool OpenTowards(const Board& board, int x, int y, int dx, int dy) {
  int black = 0;
  int looked = 0;
  for (const double radius : {33.0, 34.0}) {
    const int px = x + static_cast<int>(std::lround(dx * radius));
    const int py = y + static_cast<int>(std::lround(dy * radius * Aspect));
    ++looked;
    if (board.Black(px, py)) ++black;
  }
  return black == looked;
}

char OpeningOf(const Board& board, int column, int row) {
  const int x = column * 56 + 12;
  const int y = row * 42 + 10;
  const struct {
    int dx, dy;
    char name;
  } directions[] = {{0, -1, 'U'}, {1, 0, 'R'}, {0, 1, 'D'}, {-1, 0, 'L'}};
  char found = '?';
  int open = 0;
  for (const auto& d : directions) {
    if (OpenTowards(board, x, y, d.dx, d.dy)) {
      found = d.name;
      ++open;
    }
  }
  return open == 1 ? found : '?';
}

}  // namespace

int main(int argc, char** argv) {
  Board board;
  if (argc != 2 || !ReadBoard(argv[1], board)) {
    std::fprintf(stderr, "usage: ring_openings BOARD.png (a 640 x 350 picture)\n");
    return 2;
  }
  for (const int row : {1, 4, 7}) {
    std::printf("%c ", 'A' + row - 1);
    for (int column = 1; column <= 10; ++column) std::putchar(OpeningOf(board, column, row));
    std::putchar('\n');
  }
  return 0;
}
