// The frame as the window shows it at a moment: the rasterised screen in the blink phase of that
// moment, with the text cursor drawn on it when it is visible and in its on phase.
#pragma once

#include <cstdint>
#include <vector>

#include "console/host/model.h"
#include "console/host_support/blink.h"

// The classic cursor blinks twice as fast as blinking characters: 8 frames on, 8 off at 60 Hz.
inline constexpr double CursorHalfPeriod_s = BlinkHalfPeriod_s / 2;

// The lines of a text cell that a cursor shape covers: the games give the first and last of the
// classic 8 scan lines (0-7); each covers 14/8 of the cell's 14 pixel rows. A first line past 7,
// or after the last, shows no cursor.
struct CursorRows {
  int top = 0;     // first pixel row in the cell, 0-13
  int bottom = 0;  // last pixel row, inclusive; bottom < top for none
};
CursorRows CursorRowsOf(int firstLine, int lastLine);

// What on the screen changes by itself with time: blinking cells of a text screen, and a
// visible text cursor (the graphics screen shows no cursor).
struct TimedLooks {
  bool blinkingCells = false;
  bool textCursor = false;
};
TimedLooks TimedLooksOf(const ConsoleModel& model);

// The phases shown at a moment on a clock that keeps running; a phase that nothing on the screen
// follows stays on, so that it never asks for a new picture.
struct LookPhases {
  bool blinkOn = true;
  bool cursorOn = true;
  bool operator==(const LookPhases&) const = default;
};
LookPhases ShownPhasesAt(TimedLooks looks, double time_s);
// The next moment after `time_s` at which the shown phases may turn; infinity when nothing on
// the screen changes by itself.
double NextLookChangeAfter(TimedLooks looks, double time_s);

// Draws the text cursor of `model`, when it is visible on a text screen, into the rasterised
// frame `rgb`: its scan lines across its cell in the colour of the character under it.
void DrawTextCursor(const ConsoleModel& model, std::vector<std::uint8_t>& rgb);

// The screen rasterised (640 x 350, three bytes a pixel) in the blink phases it shows: once a
// change, so that a blink turn only picks the other one.
struct FrameRasters {
  std::vector<std::uint8_t> blinkOn;   // blinking characters shown
  std::vector<std::uint8_t> blinkOff;  // and hidden; only made when `looks` has blinking cells
};
void RasteriseLooks(const ConsoleModel& model, TimedLooks looks, FrameRasters& rasters);

// The frame shown in `phases`: the raster of its blink phase, with the text cursor on top.
void ComposeFrame(const ConsoleModel& model, const FrameRasters& rasters, LookPhases phases,
                  std::vector<std::uint8_t>& frame);

// A rectangle of frame pixels, corners included; empty when right < left.
struct FrameCell {
  int left = 0;
  int top = 0;
  int right = -1;
  int bottom = -1;
  bool operator==(const FrameCell&) const = default;
};

// The cell the text cursor of `model` stands on, empty when no cursor shows.
FrameCell TextCursorCell(const ConsoleModel& model);

// ComposeFrame for the one cell `cell` of `frame` (a frame composed before, of the same rasters):
// a turn of the cursor alone changes nothing else.
void ComposeCell(const ConsoleModel& model, const FrameRasters& rasters, LookPhases phases,
                 FrameCell cell, std::vector<std::uint8_t>& frame);
