// The board on the graphics screen: palette, cell geometry, rings, the five images and the
// drawing of a fresh board with its chirps.
#include "marble/board_drawing.h"

#include <string>

#include "console/console.h"
#include "marble/board.h"
#include "marble/screen_text.h"
#include "marble/state.h"
#include "modules/figures.h"

namespace pelloran {

namespace {

constexpr int OuterRadius = 34, InnerRadius = 33;
constexpr int FrameColour = 12, BackgroundColour = 1, LabelColour = 15, HighlightColour = 15;
constexpr int HaloOutlineColour = 7, HaloRadius = 14, BallRadius = 9;
constexpr std::int16_t FirstRingColour = 9, LastRingColour = 15;

struct PaletteEntry {
  int attribute;
  int colour;
};
constexpr PaletteEntry GamePalette[] = {{9, 58}, {10, 25}, {11, 45}, {12, 36}, {13, 38}};

// Each opening's 1-radian gap, from and to (counter-clockwise), in single precision with pi
// taken as 3.141593; the right gap passes through 0.
struct Gap {
  float from;
  float to;
};
constexpr Gap GapOf[] = {{0, 0},
                         {1.0707965f, 2.0707965f},
                         {5.7831860f, 0.5f},
                         {4.2123895f, 5.2123895f},
                         {2.6415930f, 3.6415930f}};

// Halo colours of slots 1-4; each ball is in its slot's colour, slot + 8.
constexpr int HaloColourOf[] = {0, 2, 1, 5, 4};

void HideCursor() { MoveCursor(Keep, Keep, 0); }

void DrawFrame() {
  DrawBox(0, 0, 639, 335, FrameColour);
  DrawBox(3, 2, 637, 333, FrameColour);
  FloodFill(117, 1, FrameColour, FrameColour);
  FloodFill(5, 5, BackgroundColour, FrameColour);
}

std::string ColumnLabel(int column) {
  return {' ', static_cast<char>(column == LastColumn ? '0' : '0' + column), ' '};
}

std::string RowLabel(int row) { return {' ', static_cast<char>('A' + row - 1), ' '}; }

// The first pass's ring: its circle, its inside blackened, its starting opening and chirp.
void DrawFirstRing(int column, int row) {
  const CellPixels cell = CellGeometry(column, row);
  DrawCircle(cell.centreX, cell.centreY, OuterRadius, state.ringColour);
  FloodFill(cell.centreX, cell.centreY, 0, state.ringColour);
  state.OpeningGrid(column, row) = StartingOpening(row);
  ColourChirp(state.soundSwitch, state.ringColour);
  DrawRing(state.OpeningGrid(column, row), state.ringColour, cell.centreX, cell.centreY);
}

void DrawFirstPass() {
  state.ringColour = FirstRingColour - 1;
  for (int column = FirstColumn; column <= LastColumn; ++column) {
    PrintAt(2, 8 + 7 * (column - 1), ColumnLabel(column));
    for (int row = FirstRow; row <= LastRow; ++row) {
      StepRingColour();
      if (column == FirstColumn) PrintAt(4 + 3 * (row - 1), 3, RowLabel(row));
      DrawFirstRing(column, row);
    }
  }
}

// Row A again in the first ring colour, each ring with its random opening.
void RedrawRowA() {
  state.ringColour = FirstRingColour;
  for (int column = FirstColumn; column <= LastColumn; ++column) {
    ColourChirp(state.soundSwitch, state.ringColour);
    state.OpeningGrid(column, FirstRow) = DrawRandomOpening();
    const CellPixels cell = CellGeometry(column, FirstRow);
    DrawRing(state.OpeningGrid(column, FirstRow), FirstRingColour, cell.centreX, cell.centreY);
  }
}

// Draws slot's ball in the box at (left, top), captures it and erases it again.
void BuildBallImage(int slot, int left, int top) {
  const int x = left + 14;
  const int y = top + 10;
  const int ballColour = slot + 8;
  DrawCircle(x, y, HaloRadius, HaloOutlineColour);
  FloodFill(x, y, HaloColourOf[slot], HaloOutlineColour);
  DrawCircle(x, y, BallRadius, ballColour);
  FloodFill(x, y, ballColour, ballColour);
  if (slot == 1) {
    DrawBox(x + 2, y - 3, x + 4, y - 1, HighlightColour);
  } else {
    DrawBox(x + 2, y - 2, x + 3, y - 1, HighlightColour);
  }
  PlotPixel(x + 3, y - 2, HighlightColour);
  ImageBuffer& image = state.ballImages[slot];
  CaptureImage(left, top, left + ImageBoxWidth - 1, top + ImageBoxHeight - 1, image);
  DrawImageXor(left, top, image);
}

}  // namespace

Status SetGamePalette() {
  for (const PaletteEntry& entry : GamePalette) {
    if (const Status status = SetPalette(entry.attribute, entry.colour); Failed(status)) {
      return status;
    }
  }
  return Status::Ok;
}

CellPixels CellGeometry(int column, int row) {
  CellPixels cell;
  cell.centreX = static_cast<std::int16_t>(column * 56 + 12);
  cell.centreY = static_cast<std::int16_t>(row * 42 + 10);
  cell.boxLeft = static_cast<std::int16_t>(cell.centreX - 14);
  cell.boxTop = static_cast<std::int16_t>(cell.centreY - 10);
  return cell;
}

void DrawRing(std::int16_t opening, std::int16_t colour, std::int16_t x, std::int16_t y) {
  HideCursor();
  DrawCircle(x, y, OuterRadius, colour);
  DrawCircle(x, y, InnerRadius, colour);
  if (opening < OpeningUp || opening > OpeningLeft) return;
  const Gap& gap = GapOf[opening];
  DrawCircle(x, y, OuterRadius, 0, gap.from, gap.to);
  DrawCircle(x, y, InnerRadius, 0, gap.from, gap.to);
}

void StepRingColour() {
  state.ringColour = static_cast<std::int16_t>(
      state.ringColour >= LastRingColour ? FirstRingColour : state.ringColour + 1);
}

void BuildImages() {
  const CellPixels first = CellGeometry(1, 1);
  CaptureImage(first.boxLeft, first.boxTop, first.boxLeft + ImageBoxWidth - 1,
               first.boxTop + ImageBoxHeight - 1, state.blankImage);
  for (int slot = 1; slot <= 4; ++slot) {
    // Slot 4 shares row C's box, moved up 4 pixels; any empty place gives the same image.
    const int row = slot < 4 ? slot : 3;
    const CellPixels cell = CellGeometry(1, row);
    BuildBallImage(slot, cell.boxLeft, slot < 4 ? cell.boxTop : cell.boxTop - 4);
  }
}

void DrawBoard() {
  DrawFrame();
  SetColour(LabelColour, 0);
  DrawFirstPass();
  RedrawRowA();
}

void PlaceBallImage(int column, int row, int slot) {
  const CellPixels cell = CellGeometry(column, row);
  DrawImageXor(cell.boxLeft, cell.boxTop, state.ballImages[slot]);
}

}  // namespace pelloran
