// The 640 x 350 graphics screen drawn into terminal cells with libchafa (block and sextant
// symbols), scaled to the terminal, with text on it kept as real characters.
#pragma once

#include <memory>

#include "console/host/model.h"
#include "console/terminal/curses_cells.h"

struct GraphicsView;

struct GraphicsViewDeleter {
  void operator()(GraphicsView* view) const;
};
using GraphicsViewPtr = std::unique_ptr<GraphicsView, GraphicsViewDeleter>;

GraphicsViewPtr MakeGraphicsView();

// Draws the graphics plane into the middle of a terminal of `rows` x `columns` cells.
void DrawGraphicsScreen(GraphicsView& view, const TerminalLook& look, const ConsoleModel& model,
                        int rows, int columns);
