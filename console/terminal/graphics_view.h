// The 640 x 350 graphics screen drawn into terminal cells as block symbols, scaled to the
// terminal: the board's pixel rows 0-335 on all rows but the last of the picture, the status
// row (pixel rows 336-349) on a terminal row of its own, and text on it kept as real characters.
#pragma once

#include <memory>

#include "console/host/model.h"
#include "console/terminal/block_symbols.h"
#include "console/terminal/curses_cells.h"

struct GraphicsView;

struct GraphicsViewDeleter {
  void operator()(GraphicsView* view) const;
};
using GraphicsViewPtr = std::unique_ptr<GraphicsView, GraphicsViewDeleter>;

GraphicsViewPtr MakeGraphicsView(SymbolSet symbols = SymbolSet::Quadrants);

// Draws the graphics plane into the middle of a terminal of `rows` x `columns` cells. Only the
// cells whose pixels changed since the last call are worked out again.
void DrawGraphicsScreen(GraphicsView& view, const TerminalLook& look, const ConsoleModel& model,
                        int rows, int columns);
