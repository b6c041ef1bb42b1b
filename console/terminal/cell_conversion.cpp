// Attributes weighed per cell: a thin pixel counts four times a fill pixel, which keeps a ring's
// outline of two pixels in a cell of 8 x 14 against the fills on both sides of it.
#include "console/terminal/cell_conversion.h"

#include <algorithm>
#include <array>
#include <utility>

#include "console/host/model.h"

namespace {

constexpr int ThinRun = 3;
constexpr int ThinWeight = 4;
constexpr std::uint8_t BlankForeground = 15;  // a space shares its pair with white text

// Row `y` of the plane, or a row of no attribute outside it.
const std::uint8_t* RowOrNone(const std::uint8_t* pixels, int y) {
  static const std::array<std::uint8_t, GraphicsWidth> None = [] {
    std::array<std::uint8_t, GraphicsWidth> row{};
    row.fill(0xFF);
    return row;
  }();
  return y >= 0 && y < GraphicsHeight ? pixels + y * GraphicsWidth : None.data();
}

// A run of four or more down through (x, y): one of the four windows of four rows holding it
// is all one attribute. Written over whole rows without branches, so that the compiler works on
// many x at once.
void MarkDown(const std::uint8_t* pixels, std::uint8_t* thin, int y) {
  std::array<const std::uint8_t*, 7> rows{};
  for (int d = -ThinRun; d <= ThinRun; ++d) rows[d + ThinRun] = RowOrNone(pixels, y + d);
  const std::uint8_t* row = rows[ThinRun];
  for (int x = 0; x < GraphicsWidth; ++x) {
    const std::uint8_t a = row[x];
    const int up1 = rows[2][x] == a ? 1 : 0;
    const int up2 = up1 & (rows[1][x] == a ? 1 : 0);
    const int up3 = up2 & (rows[0][x] == a ? 1 : 0);
    const int down1 = rows[4][x] == a ? 1 : 0;
    const int down2 = down1 & (rows[5][x] == a ? 1 : 0);
    const int down3 = down2 & (rows[6][x] == a ? 1 : 0);
    const int wide = up3 | (up2 & down1) | (up1 & down2) | down3;
    thin[x] = static_cast<std::uint8_t>(thin[x] | (wide ^ 1));
  }
}

void MarkAcross(const std::uint8_t* pixels, std::uint8_t* thin, int y) {
  std::array<std::uint8_t, GraphicsWidth + 2 * ThinRun> padded{};
  padded.fill(0xFF);
  std::copy(pixels + y * GraphicsWidth, pixels + (y + 1) * GraphicsWidth, padded.begin() + ThinRun);
  const std::uint8_t* row = padded.data() + ThinRun;
  for (int x = 0; x < GraphicsWidth; ++x) {
    const std::uint8_t a = row[x];
    const int left1 = row[x - 1] == a ? 1 : 0;
    const int left2 = left1 & (row[x - 2] == a ? 1 : 0);
    const int left3 = left2 & (row[x - 3] == a ? 1 : 0);
    const int right1 = row[x + 1] == a ? 1 : 0;
    const int right2 = right1 & (row[x + 2] == a ? 1 : 0);
    const int right3 = right2 & (row[x + 3] == a ? 1 : 0);
    const int wide = left3 | (left2 & right1) | (left1 & right2) | right3;
    thin[x] = static_cast<std::uint8_t>(wide ^ 1);
  }
}

constexpr int MostParts = 6;

// The weights of each attribute in each part of a cell, and in the whole cell.
struct Weights {
  std::array<std::array<int, 16>, MostParts> part{};
  std::array<int, 16> weight{};
  std::array<int, 16> fill{};
};

void WeighRun(const std::uint8_t* pixels, const std::uint8_t* thin, int from, int to,
              std::array<int, 16>& part, std::array<int, 16>& fill) {
  for (int x = from; x < to; ++x) {
    const int attribute = pixels[x] & 15;
    const int isThin = thin[x];
    part[attribute] += isThin != 0 ? ThinWeight : 1;
    fill[attribute] += 1 - isThin;
  }
}

Weights WeighBox(const std::uint8_t* pixels, const std::vector<std::uint8_t>& thin, PixelBox box,
                 int rows) {
  Weights weights;
  const int middle = (box.left + box.right) / 2;
  const int height = box.bottom - box.top;
  for (int row = 0; row < rows; ++row) {
    const int top = box.top + height * row / rows;
    const int bottom = box.top + height * (row + 1) / rows;
    for (int y = top; y < bottom; ++y) {
      const std::uint8_t* line = pixels + static_cast<std::ptrdiff_t>(y) * GraphicsWidth;
      const std::uint8_t* marks = thin.data() + static_cast<std::ptrdiff_t>(y) * GraphicsWidth;
      WeighRun(line, marks, box.left, middle, weights.part[2 * row], weights.fill);
      WeighRun(line, marks, middle, box.right, weights.part[2 * row + 1], weights.fill);
    }
  }
  for (int part = 0; part < 2 * rows; ++part) {
    for (int attribute = 0; attribute < 16; ++attribute)
      weights.weight[attribute] += weights.part[part][attribute];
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

// The box's attribute when it holds one only (most cells of a board: its background, the
// rings' insides), otherwise -1.
int OnlyAttribute(const std::uint8_t* pixels, PixelBox box) {
  const std::uint8_t first = pixels[box.top * GraphicsWidth + box.left];
  int differs = 0;
  for (int y = box.top; y < box.bottom; ++y) {
    const std::uint8_t* line = pixels + static_cast<std::ptrdiff_t>(y) * GraphicsWidth;
    for (int x = box.left; x < box.right; ++x) differs |= line[x] ^ first;
  }
  return differs == 0 ? first & 15 : -1;
}

// The attribute with the most thin pixels when they are at least `least` (a line across the
// cell), otherwise -1.
int LongestLine(const Weights& weights, int least) {
  int best = -1;
  int most = least - 1;
  for (int attribute = 0; attribute < 16; ++attribute) {
    const int thinPixels = (weights.weight[attribute] - weights.fill[attribute]) / ThinWeight;
    if (thinPixels > most) {
      best = attribute;
      most = thinPixels;
    }
  }
  return best;
}

// The parts that show the foreground: a thinner foreground wins at half the weight.
int PatternOf(const Weights& weights, int parts, int foreground, int background) {
  int pattern = 0;
  for (int part = 0; part < parts; ++part) {
    const int inForeground = weights.part[part][foreground];
    if (inForeground > 0 && 2 * inForeground >= weights.part[part][background]) {
      pattern |= 1 << part;
    }
  }
  return pattern;
}

}  // namespace

void MarkThinPixels(const std::uint8_t* pixels, std::vector<std::uint8_t>& thin, int first,
                    int end) {
  thin.resize(static_cast<std::size_t>(GraphicsWidth) * GraphicsHeight);
  for (int y = std::max(first, 0); y < std::min(end, GraphicsHeight); ++y) {
    std::uint8_t* marks = &thin[static_cast<std::size_t>(y) * GraphicsWidth];
    MarkAcross(pixels, marks, y);
    MarkDown(pixels, marks, y);
  }
}

SymbolCell ConvertCell(const std::uint8_t* pixels, const std::vector<std::uint8_t>& thin,
                       PixelBox box, SymbolSet set, bool blocksOnly) {
  const int only = OnlyAttribute(pixels, box);
  if (only >= 0) return {U' ', BlankForeground, static_cast<std::uint8_t>(only)};
  const int rows = SymbolRows(set);
  const Weights weights = WeighBox(pixels, thin, box, rows);
  const std::array<int, 2> best = TwoWeightiest(weights);
  SymbolCell cell{U' ', BlankForeground, static_cast<std::uint8_t>(std::max(best[0], 0))};
  if (blocksOnly) {
    // One colour a cell: a line that crosses it wins over the fills, or a ring's top and
    // bottom (a pixel or two of the cell's height) would vanish.
    const int line = LongestLine(weights, box.right - box.left);
    if (line >= 0) cell.background = static_cast<std::uint8_t>(line);
    return cell;
  }
  if (best[1] < 0) return cell;
  // The fill behind, the line in front.
  const bool firstFills = weights.fill[best[0]] >= weights.fill[best[1]];
  const int background = firstFills ? best[0] : best[1];
  const int foreground = firstFills ? best[1] : best[0];
  const int pattern = PatternOf(weights, 2 * rows, foreground, background);
  const int full = (1 << (2 * rows)) - 1;
  if (pattern == 0) return {U' ', BlankForeground, static_cast<std::uint8_t>(background)};
  if (pattern == full) return {U' ', BlankForeground, static_cast<std::uint8_t>(foreground)};
  return {BlockSymbol(pattern, set), static_cast<std::uint8_t>(foreground),
          static_cast<std::uint8_t>(background), static_cast<std::uint8_t>(pattern)};
}

void FollowPen(SymbolCell& cell, const SymbolCell& left, SymbolSet set) {
  if (cell.pattern == 0) {
    cell.foreground = left.foreground;
    return;
  }
  const int kept =
      (cell.foreground == left.foreground ? 1 : 0) + (cell.background == left.background ? 1 : 0);
  const int swapped =
      (cell.background == left.foreground ? 1 : 0) + (cell.foreground == left.background ? 1 : 0);
  if (swapped <= kept) return;
  const int full = (1 << (2 * SymbolRows(set))) - 1;
  cell.pattern = static_cast<std::uint8_t>(~cell.pattern & full);
  std::swap(cell.foreground, cell.background);
  cell.glyph = BlockSymbol(cell.pattern, set);
}

bool LookAlike(const SymbolCell& a, const SymbolCell& b, SymbolSet set) {
  if (a.pattern == 0 || b.pattern == 0) {
    return a.pattern == b.pattern && a.glyph == b.glyph && a.background == b.background;
  }
  const int full = (1 << (2 * SymbolRows(set))) - 1;
  return a == b || (a.pattern == (~b.pattern & full) && a.foreground == b.background &&
                    a.background == b.foreground);
}
