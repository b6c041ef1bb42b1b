// The graphics screen as a picture in terminals that show pixels: the board's rows as sixel or
// kitty graphics at a whole scale, the status row as text in the terminal row below it, and
// after the first picture only the changed band of it, grown to whole cells.
#pragma once

#include <optional>
#include <string>

#include "console/host/model.h"
#include "console/terminal/curses_cells.h"
#include "console/terminal/pixel_frame.h"
#include "console/terminal/terminal_query.h"

// Where the picture goes: its scale, and the terminal cells it covers (the status row is the
// row after them).
struct PictureLayout {
  int scale = 0;  // 0: the picture does not fit
  int cellWidth = 0;
  int cellHeight = 0;
  int top = 0;  // the picture's first cell
  int left = 0;
  int rows = 0;  // cells it covers
  int columns = 0;
  bool operator==(const PictureLayout&) const = default;
};

// The largest whole scale at which the picture and the status row below it fit a terminal of
// `rows` x `columns` cells of `cellWidth` x `cellHeight` pixels and the largest picture it
// allows (0: no limit), centred on its cells.
PictureLayout FitPicture(int cellWidth, int cellHeight, int largestWidth, int largestHeight,
                         int rows, int columns);

struct PixelView {
  PixelProtocol protocol = PixelProtocol::None;
  TerminalAnswers answers;
  PictureLayout layout;
  std::optional<PixelFrame> shown;  // the picture on the screen; none: send it whole
  bool kittyPlaced = false;         // image 1 is in the terminal
};

// The cell size of the terminal on `fd` now: its own answer at start-up where it gave one,
// else the window's size in pixels over its cells; 0 x 0 when neither is known.
void TakeCellSize(PixelView& view, int fd);

// Whether the graphics screen goes out as a picture in a terminal of `rows` x `columns`, and
// its layout then.
bool PictureFits(PixelView& view, int rows, int columns);

// Writes the status row (the last text row of `model`) into ncurses, in the row below the
// picture; the picture's own cells are left blank.
void DrawStatusRow(const PixelView& view, const TerminalLook& look, const ConsoleModel& model);

// The bytes that bring the terminal's picture up to `model` after ncurses' own update: the
// whole picture when `whole` or when it is not on the screen, else the changed band (nothing
// when none). The cursor is saved and restored around them. Empty with `error` on failure.
std::string PictureBytes(PixelView& view, const ConsoleModel& model, bool whole,
                         std::string& error);

// The bytes that take the picture away (for kitty, whose images outlive a cleared screen);
// from then on the next picture goes whole.
std::string PictureGoneBytes(PixelView& view);
