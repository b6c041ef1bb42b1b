// The window's frame: the shared raster, the blink phase and the text cursor on top.
#include "console/window/frame_look.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "console/host/raster.h"

namespace {

// Builds the picture shown at a given moment from rasters that outlast the turns of the blink.
// TimedLooksOf finds what changes by itself, RasteriseLooks makes the rasters those looks call
// for, and ShownPhasesAt says which phases to compose with. ComposeFrame makes the whole frame,
// and ComposeCell afterwards redoes a single cell of it when the cursor alone turns.
// RasteriseLooks and ShownPhasesAt must be given the same looks, since the second may pick a
// raster that the first left out.
constexpr int ClassicScanLines = 8;

// The pixel row where classic scan line `line` starts, rounding halves up.
int PixelRowOfScanLine(int line) {
  return (line * CellHeightPixels + ClassicScanLines / 2) / ClassicScanLines;
}

bool OnAt(double time_s, double halfPeriod_s) {
  return std::fmod(time_s, 2 * halfPeriod_s) < halfPeriod_s;
}

// A turn that falls on `time_s` itself is passed over: 0.5 with a half period of 0.25 gives 0.75.
double NextTurnAfter(double time_s, double halfPeriod_s) {
  return (std::floor(time_s / halfPeriod_s) + 1) * halfPeriod_s;
}

}  // namespace

void DrawTextCursor(const ConsoleModel& model, std::vector<std::uint8_t>& rgb) {
  if (model.mode != ScreenMode::Text || !model.cursor.visible) return;
  const CursorRows rows = CursorRowsOf(model.cursor.firstLine, model.cursor.lastLine);
  if (rows.bottom < rows.top) return;
  const Cursor& cursor = model.cursor;
  // The cursor's row and column count from 1, the cells from 0.
  const Cell& cell = model.text.cells[cursor.row - 1][cursor.column - 1];
  std::uint8_t ink[3];
  PaletteColourRgb(model.graphics.palette[AttributeForeground(cell.attribute)] & 63, ink[0], ink[1],
                   ink[2]);
  const int cellWidth = FrameWidth / model.text.columns;
  const int left = (cursor.column - 1) * cellWidth;
  const int top = (cursor.row - 1) * CellHeightPixels;
  for (int y = top + rows.top; y <= top + rows.bottom; ++y) {
    for (int x = left; x < left + cellWidth; ++x) {
      std::copy(ink, ink + 3, rgb.begin() + (static_cast<std::ptrdiff_t>(y) * FrameWidth + x) * 3);
    }
  }
}

CursorRows CursorRowsOf(int firstLine, int lastLine) {
  if (firstLine >= ClassicScanLines || firstLine > lastLine) return {0, -1};
  const int last = std::min(lastLine, ClassicScanLines - 1);
  return {PixelRowOfScanLine(firstLine), PixelRowOfScanLine(last + 1) - 1};
}

namespace {

bool ShowsBlinkingCells(const ConsoleModel& model) {
  if (model.mode != ScreenMode::Text) return false;
  for (const auto& row : model.text.cells) {
    for (int column = 0; column < model.text.columns; ++column) {
      if (AttributeBlinks(row[column].attribute)) return true;
    }
  }
  return false;
}

bool ShowsTextCursor(const ConsoleModel& model) {
  if (model.mode != ScreenMode::Text || !model.cursor.visible) return false;
  const CursorRows rows = CursorRowsOf(model.cursor.firstLine, model.cursor.lastLine);
  return rows.bottom >= rows.top;
}

}  // namespace

TimedLooks TimedLooksOf(const ConsoleModel& model) {
  return {ShowsBlinkingCells(model), ShowsTextCursor(model)};
}

LookPhases ShownPhasesAt(TimedLooks looks, double time_s) {
  return {!looks.blinkingCells || BlinkOnAt(time_s),
          !looks.textCursor || OnAt(time_s, CursorHalfPeriod_s)};
}

double NextLookChangeAfter(TimedLooks looks, double time_s) {
  // The cursor's turns include every blink turn, its half period dividing the blink's.
  if (looks.textCursor) return NextTurnAfter(time_s, CursorHalfPeriod_s);
  if (looks.blinkingCells) return NextBlinkTurnAfter(time_s);
  return std::numeric_limits<double>::infinity();
}

void RasteriseLooks(const ConsoleModel& model, TimedLooks looks, FrameRasters& rasters) {
  RasteriseScreen(model, true, rasters.blinkOn);
  // Without blinking cells blinkOff keeps its old contents; ShownPhasesAt then holds blinkOn true,
  // so they are not picked.
  if (looks.blinkingCells) RasteriseScreen(model, false, rasters.blinkOff);
}

void ComposeFrame(const ConsoleModel& model, const FrameRasters& rasters, LookPhases phases,
                  std::vector<std::uint8_t>& frame) {
  // A copy, so that the cursor drawn next leaves the raster whole for ComposeCell to restore from.
  frame = phases.blinkOn ? rasters.blinkOn : rasters.blinkOff;
  if (phases.cursorOn) DrawTextCursor(model, frame);
}

FrameCell TextCursorCell(const ConsoleModel& model) {
  if (!ShowsTextCursor(model)) return {};
  const int cellWidth = FrameWidth / model.text.columns;
  const int left = (model.cursor.column - 1) * cellWidth;
  const int top = (model.cursor.row - 1) * CellHeightPixels;
  // The whole cell, whatever rows the cursor covers: row 2, column 1 of 80 gives {0, 14, 7, 27}.
  return {left, top, left + cellWidth - 1, top + CellHeightPixels - 1};
}

// `cell` should be the TextCursorCell of this model, because DrawTextCursor draws where the
// model's cursor stands and not where `cell` says. An empty cell copies nothing.
void ComposeCell(const ConsoleModel& model, const FrameRasters& rasters, LookPhases phases,
                 FrameCell cell, std::vector<std::uint8_t>& frame) {
  const std::vector<std::uint8_t>& raster = phases.blinkOn ? rasters.blinkOn : rasters.blinkOff;
  for (int y = cell.top; y <= cell.bottom; ++y) {
    const std::ptrdiff_t start = (static_cast<std::ptrdiff_t>(y) * FrameWidth + cell.left) * 3;
    const std::ptrdiff_t end = start + static_cast<std::ptrdiff_t>(cell.right - cell.left + 1) * 3;
    // Restoring the raster's pixels first is what removes the cursor in its off phase.
    std::copy(raster.begin() + start, raster.begin() + end, frame.begin() + start);
  }
  if (phases.cursorOn) DrawTextCursor(model, frame);
}
