// Attributes weighed per cell: a thin pixel counts four times a fill pixel, which keeps a ring's
// outline of two pixels in a cell of 8 x 14 against the fills on both sides of it.
#include "console/terminal/cell_conversion.h"

#include <algorithm>
#include <array>

#include "console/host/model.h"

namespace {

constexpr int ThinRun = 3;
constexpr int ThinWeight = 4;
constexpr std::uint8_t BlankForeground = 15;  // a space shares its pair with white text

// How many pixels above (`step` -1) or below (+1) of (x, y) continue its attribute, up to
// ThinRun.
int SameDown(const std::uint8_t* pixels, int x, int y, int step) {
  const std::uint8_t attribute = pixels[y * GraphicsWidth + x];
  int count = 0;
  for (int ny = y + step; count < ThinRun && ny >= 0 && ny < GraphicsHeight; ny += step) {
    if (pixels[ny * GraphicsWidth + x] != attribute) break;
    ++count;
  }
  return count;
}

void MarkRow(const std::uint8_t* pixels, std::uint8_t* thin, int y) {
  const std::uint8_t* row = pixels + y * GraphicsWidth;
  for (int start = 0; start < GraphicsWidth;) {
    int end = start + 1;
    while (end < GraphicsWidth && row[end] == row[start]) ++end;
    std::fill(thin + start, thin + end, end - start <= ThinRun ? 1 : 0);
    start = end;
  }
  for (int x = 0; x < GraphicsWidth; ++x) {
    if (thin[x] == 0 && SameDown(pixels, x, y, -1) + SameDown(pixels, x, y, 1) < ThinRun) {
      thin[x] = 1;
    }
  }
}

struct Weights {
  std::array<int, 16> weight{};
  std::array<int, 16> fill{};
};

Weights WeighBox(const std::uint8_t* pixels, const std::vector<std::uint8_t>& thin, PixelBox box) {
  Weights weights;
  for (int y = box.top; y < box.bottom; ++y) {
    for (int x = box.left; x < box.right; ++x) {
      const int index = y * GraphicsWidth + x;
      const int attribute = pixels[index] & 15;
      if (thin[index] != 0) {
        weights.weight[attribute] += ThinWeight;
      } else {
        weights.weight[attribute] += 1;
        weights.fill[attribute] += 1;
      }
    }
  }
  return weights;
}

// The two weightiest attributes, heavier first; the second is -1 when the box holds one.
std::array<int, 2> TwoWeightiest(const Weights& weights) {
  std::array<int, 2> best{-1, -1};
  for (int attribute = 0; attribute < 16; ++attribute) {
    const int weight = weights.weight[attribute];
    if (weight == 0) continue;
    if (best[0] < 0 || weight > weights.weight[best[0]]) {
      best[1] = best[0];
      best[0] = attribute;
    } else if (best[1] < 0 || weight > weights.weight[best[1]]) {
      best[1] = attribute;
    }
  }
  return best;
}

PixelBox PartOf(PixelBox box, int column, int row, int rows) {
  const int middle = (box.left + box.right) / 2;
  const int height = box.bottom - box.top;
  return {column == 0 ? box.left : middle, box.top + height * row / rows,
          column == 0 ? middle : box.right, box.top + height * (row + 1) / rows};
}

// Whether the part shows the foreground: a thinner foreground wins at half the weight.
bool PartInForeground(const std::uint8_t* pixels, const std::vector<std::uint8_t>& thin,
                      PixelBox part, int foreground, int background) {
  const Weights weights = WeighBox(pixels, thin, part);
  const int inForeground = weights.weight[foreground];
  return inForeground > 0 && 2 * inForeground >= weights.weight[background];
}

}  // namespace

void MarkThinPixels(const std::uint8_t* pixels, std::vector<std::uint8_t>& thin, int first,
                    int end) {
  thin.resize(static_cast<std::size_t>(GraphicsWidth) * GraphicsHeight);
  for (int y = std::max(first, 0); y < std::min(end, GraphicsHeight); ++y) {
    MarkRow(pixels, &thin[static_cast<std::size_t>(y) * GraphicsWidth], y);
  }
}

SymbolCell ConvertCell(const std::uint8_t* pixels, const std::vector<std::uint8_t>& thin,
                       PixelBox box, SymbolSet set, bool blocksOnly) {
  const Weights weights = WeighBox(pixels, thin, box);
  const std::array<int, 2> best = TwoWeightiest(weights);
  SymbolCell cell{U' ', BlankForeground, static_cast<std::uint8_t>(std::max(best[0], 0))};
  if (blocksOnly || best[1] < 0) return cell;
  // The fill behind, the line in front.
  const bool firstFills = weights.fill[best[0]] >= weights.fill[best[1]];
  const int background = firstFills ? best[0] : best[1];
  const int foreground = firstFills ? best[1] : best[0];
  const int rows = SymbolRows(set);
  int pattern = 0;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < 2; ++column) {
      if (PartInForeground(pixels, thin, PartOf(box, column, row, rows), foreground, background)) {
        pattern |= 1 << (2 * row + column);
      }
    }
  }
  const int full = (1 << (2 * rows)) - 1;
  if (pattern == 0) return {U' ', BlankForeground, static_cast<std::uint8_t>(background)};
  if (pattern == full) return {U' ', BlankForeground, static_cast<std::uint8_t>(foreground)};
  return {BlockSymbol(pattern, set), static_cast<std::uint8_t>(foreground),
          static_cast<std::uint8_t>(background)};
}
