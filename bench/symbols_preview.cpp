// What the terminal's symbols make of a picture of pelloran's board, drawn as a terminal of a
// font whose block symbols fill their cells would show it: a quick look at a conversion while
// tuning it, beside the by-eye readings in a real terminal (bench/openings_by_eye.sh).
//   symbols_preview BOARD.png COLUMNS OUT.png [sextants]
// The board's pixel rows 0-335 take COLUMNS x (COLUMNS * 24 / 80) cells, as the terminal host
// lays them out; each cell is drawn 8 x 14 pixels.
#include <png.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "console/host/model.h"
#include "console/terminal/block_symbols.h"
#include "console/terminal/cell_conversion.h"
#include "console/terminal/row_phase.h"

namespace {

// Height of the part of the picture that is shared out among the cells. ReadAttributes still loads
// the full picture height, and thin pixels are marked over all of it.
constexpr int BoardPixelRows = 336;
constexpr int OutCellWidth = 8;
constexpr int OutCellHeight = 14;

// The game's palette as the headless picture shows it: the standard 16 colours, 9-13 changed.
constexpr std::array<std::array<int, 3>, 16> Colours = {{{0, 0, 0},
                                                         {0, 0, 170},
                                                         {0, 170, 0},
                                                         {0, 170, 170},
                                                         {170, 0, 0},
                                                         {170, 0, 170},
                                                         {170, 85, 0},
                                                         {170, 170, 170},
                                                         {85, 85, 85},
                                                         {85, 255, 85},
                                                         {0, 85, 255},
                                                         {255, 0, 255},
                                                         {255, 0, 0},
                                                         {255, 170, 0},
                                                         {255, 255, 85},
                                                         {255, 255, 255}}};

// Picks the palette entry with the smallest sum of squared differences over red, green and blue.
// An exact match scores 0; on a tie the lower number wins, because only a strictly smaller
// distance replaces the best. For example (85, 85, 255) is 7225 from entry 10 and at least 21675
// from the others, so it becomes 10.
int NearestAttribute(const unsigned char* rgb) {
  int best = 0;
  int bestDistance = 1 << 30;
  for (int attribute = 0; attribute < 16; ++attribute) {
    int distance = 0;
    for (int c = 0; c < 3; ++c) {
      const int d = rgb[c] - Colours[attribute][c];
      distance += d * d;
    }
    if (distance < bestDistance) {
      bestDistance = distance;
      best = attribute;
    }
  }
  return best;
}

// Turns the PNG into one palette number a pixel, row by row, the form the conversion functions
// take. A picture of another size is refused, since later indexing relies on these dimensions.
bool ReadAttributes(const char* path, std::vector<std::uint8_t>& pixels) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path) == 0) return false;
  if (image.width != GraphicsWidth || image.height != GraphicsHeight) return false;
  // The format must be set before PNG_IMAGE_SIZE is used, which works out the buffer size from it:
  // three bytes a pixel.
  image.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
  if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) return false;
  pixels.resize(static_cast<std::size_t>(GraphicsWidth) * GraphicsHeight);
  for (std::size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = static_cast<std::uint8_t>(NearestAttribute(&rgb[i * 3]));
  return true;
}

// Paints one cell as two columns by `rows` parts. Bit 0 of the pattern is the top left part, bit 1
// the top right, and each further row takes the next two bits; a set bit shows the foreground. The
// caller must have sized `out` for the whole grid, as nothing is checked here.
void DrawCell(std::vector<unsigned char>& out, int outWidth, int cx, int cy, const SymbolCell& cell,
              int rows) {
  for (int y = 0; y < OutCellHeight; ++y) {
    for (int x = 0; x < OutCellWidth; ++x) {
      // Integer division picks the part: with 2 rows, pixel x 5, y 8 gives 1 * 2 + 1 = part 3.
      // With 3 rows the 14 pixel rows split unevenly into 5, 5 and 4.
      const int part = (y * rows / OutCellHeight) * 2 + (x * 2 / OutCellWidth);
      const bool ink = cell.pattern != 0 && (cell.pattern >> part & 1) != 0;
      const auto& colour = Colours[ink ? cell.foreground : cell.background];
      unsigned char* p = &out[((static_cast<std::size_t>(cy) * OutCellHeight + y) * outWidth +
                               cx * OutCellWidth + x) *
                              3];
      for (int c = 0; c < 3; ++c) p[c] = static_cast<unsigned char>(colour[c]);
    }
  }
}

// The parts as letters, one a part ('.' black, 'b' blue, 'R' light red...), for a close look.
int PrintParts(const std::vector<unsigned char>& out, int outWidth, int outHeight, int rows) {
  // Indexed by palette number, so the order must follow Colours, including its changed entries: 9
  // is G, 10 is B and 13 is O.
  const char* letters = ".bgcrmyw8GBMROYW";
  for (int y = 0; y < outHeight; y += OutCellHeight / rows) {
    for (int x = 0; x < outWidth; x += OutCellWidth / 2) {
      const unsigned char* p = &out[(static_cast<std::size_t>(y) * outWidth + x) * 3];
      // DrawCell painted this pixel straight from Colours, whose entries all differ, so the search
      // finds an exact match.
      const int attribute = NearestAttribute(p);
      std::putchar(letters[attribute]);
    }
    std::putchar('\n');
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::uint8_t> pixels;
  if (argc < 4 || !ReadAttributes(argv[1], pixels)) {
    std::fprintf(stderr, "usage: symbols_preview BOARD.png COLUMNS OUT.png [sextants]\n");
    return 2;
  }
  const int width = std::atoi(argv[2]);
  // Text that is not a number reads as 0 and is refused here too. The least width, 8, still gives
  // 8 * 24 / 80 = 2 rows of cells.
  if (width < 8 || width > 400) return 2;
  // Any other fourth word, or none, means quadrants.
  const SymbolSet set = argc > 4 && std::strcmp(argv[4], "sextants") == 0 ? SymbolSet::Sextants
                                                                          : SymbolSet::Quadrants;
  const int boardRows = width * 24 / 80;
  std::vector<std::uint8_t> thin;
  MarkThinPixels(pixels.data(), thin, 0, GraphicsHeight);
  // The phase the terminal host would take for this picture (PHASE=N sets one instead).
  std::vector<int> cuts;
  CountCutLines(pixels.data(), cuts, 0, BoardPixelRows + 3);
  const char* asked = std::getenv("PHASE");
  const int phase = asked != nullptr
                        ? std::atoi(asked)
                        : ChoosePhase(cuts, boardRows, BoardPixelRows, SymbolRows(set), 0, {});
  // Goes to stderr so that with "-" as the output name stdout holds nothing but the letters.
  std::fprintf(stderr, "phase %d\n", phase);
  const int outWidth = width * OutCellWidth;
  const int outHeight = boardRows * OutCellHeight;
  std::vector<unsigned char> out(static_cast<std::size_t>(outWidth) * outHeight * 3);
  for (int y = 0; y < boardRows; ++y) {
    for (int x = 0; x < width; ++x) {
      const RowSpan span = RowSpanOf(y, boardRows, BoardPixelRows, phase, {});
      // Multiplying before dividing makes each cell start where its neighbour ends, with no gap
      // when the width does not divide evenly. For 640 pixels over 120 columns the edges fall at
      // 0, 5, 10 and 16, so cells are 5 or 6 pixels wide.
      const PixelBox box{x * GraphicsWidth / width, span.top, (x + 1) * GraphicsWidth / width,
                         span.bottom};
      DrawCell(out, outWidth, x, y, ConvertCell(pixels.data(), thin, box, set, false),
               SymbolRows(set));
    }
  }
  // The letters are read back from the finished picture, so this has to come after the drawing
  // loop; no PNG is written then.
  if (std::strcmp(argv[3], "-") == 0) return PrintParts(out, outWidth, outHeight, SymbolRows(set));
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(outWidth);
  image.height = static_cast<png_uint_32>(outHeight);
  image.format = PNG_FORMAT_RGB;
  if (png_image_write_to_file(&image, argv[3], 0, out.data(), 0, nullptr) == 0) {
    std::fprintf(stderr, "symbols_preview: cannot write %s\n", argv[3]);
    return 1;
  }
  return 0;
}
