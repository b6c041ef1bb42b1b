// The text screen: width, colours, cursor, clearing, and writing characters with the pending
// wrap after the last column and the scrolling of rows 1-24 (row 25 stays put).
#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/private/runtime.h"

namespace {

ConsoleModel& M() { return Runtime().model; }

bool InGraphics() { return M().mode == ScreenMode::Graphics; }

std::uint8_t CurrentAttribute() {
  // On the graphics screen a character is drawn in the foreground attribute over attribute 0.
  if (InGraphics()) return MakeAttribute(M().foreground & 15, 0);
  return MakeAttribute(M().foreground, M().background);
}

Cell& CellAt(int row, int column) { return M().text.cells[row - 1][column - 1]; }

void BlankRow(int row) {
  const Cell blank{' ', CurrentAttribute()};
  for (auto& cell : M().text.cells[row - 1]) cell = blank;
}

// Rows 1-24 move up by one; row 24 is blanked in the current colours; row 25 stays.
void ScrollUp() {
  auto& cells = M().text.cells;
  for (int row = 1; row < 24; ++row) cells[row - 1] = cells[row];
  BlankRow(24);
  if (InGraphics()) ScrollGraphicsTextRows();
}

void LineFeed() {
  Cursor& cursor = M().cursor;
  cursor.pendingWrap = false;
  cursor.column = 1;
  if (cursor.row >= 24) {
    ScrollUp();
    cursor.row = 24;
  } else {
    ++cursor.row;
  }
}

void PutGlyph(std::uint8_t code) {
  Cursor& cursor = M().cursor;
  if (cursor.pendingWrap) LineFeed();
  CellAt(cursor.row, cursor.column) = Cell{code, CurrentAttribute()};
  if (InGraphics()) PaintGraphicsCell(cursor.row, cursor.column);
  if (cursor.column >= M().text.columns) {
    cursor.pendingWrap = true;
  } else {
    ++cursor.column;
  }
}

void ClearCells() {
  const Cell blank{' ', CurrentAttribute()};
  for (auto& row : M().text.cells) {
    for (auto& cell : row) cell = blank;
  }
  if (InGraphics()) ClearGraphicsPlane();
  M().cursor.row = 1;
  M().cursor.column = 1;
  M().cursor.pendingWrap = false;
}

// A cursor waiting after the last column stands on that column: a move from there starts
// from it instead of wrapping first.
void EndWait() { M().cursor.pendingWrap = false; }

// The few codes that act as controls rather than showing their glyph.
void PutCharacter(std::uint8_t code) {
  Cursor& cursor = M().cursor;
  switch (code) {
    case 7:  // bell: nothing to show
      return;
    case 9:  // tab: blanks to the next stop of eight columns
      do {
        PutGlyph(' ');
      } while (!cursor.pendingWrap && (cursor.column - 1) % 8 != 0);
      return;
    case 10:
    case 13:
      LineFeed();
      return;
    case 11:  // home
      cursor.row = 1;
      cursor.column = 1;
      cursor.pendingWrap = false;
      return;
    case 12:
      ClearCells();
      return;
    case 28:  // right, left, up, down: never past an edge, never wrapping or scrolling
      if (cursor.column < M().text.columns) ++cursor.column;
      return;
    case 29:
      EndWait();
      if (cursor.column > 1) --cursor.column;
      return;
    case 30:
      EndWait();
      if (cursor.row > 1) --cursor.row;
      return;
    case 31:
      EndWait();
      if (cursor.row < TextRows) ++cursor.row;
      return;
    default:
      PutGlyph(code);
  }
}

bool IsControl(std::uint8_t code) {
  return code == 7 || code == 9 || (code >= 10 && code <= 13) || (code >= 28 && code <= 31);
}

// How many of the text's first characters are glyphs that land on the cursor's row without a
// wrap before them.
std::size_t GlyphRunOnRow(std::string_view text) {
  const Cursor& cursor = M().cursor;
  if (cursor.pendingWrap) return 0;
  const int columnsLeft = M().text.columns - cursor.column + 1;
  const auto room = static_cast<std::size_t>(std::max(columnsLeft, 0));
  std::size_t run = 0;
  while (run < text.size() && run < room && !IsControl(static_cast<std::uint8_t>(text[run]))) ++run;
  return run;
}

// PutGlyph for a whole run on one row, the cells written in one pass and, on the graphics
// screen, painted in one (a status row of blanks is a few line fills instead of eighty cells
// painted one by one).
void PutGlyphRun(std::string_view run) {
  Cursor& cursor = M().cursor;
  const std::uint8_t attribute = CurrentAttribute();
  const int first = cursor.column;
  const int last = first + static_cast<int>(run.size()) - 1;
  for (int column = first; column <= last; ++column)
    CellAt(cursor.row, column) = Cell{static_cast<std::uint8_t>(run[column - first]), attribute};
  if (InGraphics()) PaintGraphicsCells(cursor.row, first, last);
  if (last >= M().text.columns) {
    cursor.column = last;
    cursor.pendingWrap = true;
  } else {
    cursor.column = last + 1;
  }
}

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

}  // namespace

Status SetTextWidth(int columns) {
  if (columns != 40 && columns != 80) {
    return Fail(Status::IllegalFunctionCall, "text width " + std::to_string(columns));
  }
  if (InGraphics() && columns != 80) {
    return Fail(Status::IllegalFunctionCall, "the graphics screen has 80 text columns");
  }
  if (!Runtime().host->CanShowColourText(columns)) {
    return Fail(Status::DisplayUnavailable, std::to_string(columns) + "-column colour text");
  }
  M().text.columns = columns;
  ClearCells();
  MarkChanged();
  return Status::Ok;
}

Status SetColour(Opt foreground, Opt background) {
  if (InGraphics()) {
    if (foreground && !InRange(*foreground, 0, 15)) {
      return Fail(Status::IllegalFunctionCall, "foreground " + std::to_string(*foreground));
    }
    if (background && !InRange(*background, 0, 63)) {
      return Fail(Status::IllegalFunctionCall, "background " + std::to_string(*background));
    }
    if (foreground) M().foreground = *foreground;
    if (background) {
      M().background = *background & 7;
      M().graphics.palette[0] = static_cast<std::uint8_t>(*background);
      MarkChanged();
    }
    return Status::Ok;
  }
  if (foreground && !InRange(*foreground, 0, 31)) {
    return Fail(Status::IllegalFunctionCall, "foreground " + std::to_string(*foreground));
  }
  if (background && !InRange(*background, 0, 7)) {
    return Fail(Status::IllegalFunctionCall, "background " + std::to_string(*background));
  }
  if (foreground) M().foreground = *foreground;
  if (background) M().background = *background;
  return Status::Ok;
}

Status MoveCursor(Opt row, Opt column, Opt visible, Opt firstLine, Opt lastLine) {
  if ((row && !InRange(*row, 1, TextRows)) || (column && !InRange(*column, 1, M().text.columns)) ||
      (visible && !InRange(*visible, 0, 1)) || (firstLine && !InRange(*firstLine, 0, 31)) ||
      (lastLine && !InRange(*lastLine, 0, 31))) {
    return Fail(Status::IllegalFunctionCall, "cursor position or shape out of range");
  }
  Cursor& cursor = M().cursor;
  if (row || column) cursor.pendingWrap = false;
  if (row) cursor.row = *row;
  if (column) cursor.column = *column;
  if (visible) cursor.visible = *visible == 1;
  if (firstLine) cursor.firstLine = *firstLine;
  if (lastLine) cursor.lastLine = *lastLine;
  MarkChanged();
  return Status::Ok;
}

Status ClearScreen() {
  ClearCells();
  MarkChanged();
  return Status::Ok;
}

Status PrintText(std::string_view text, LineEnd lineEnd) {
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t run = GlyphRunOnRow(text.substr(at));
    if (run > 1) {
      PutGlyphRun(text.substr(at, run));
      at += run;
    } else {
      PutCharacter(static_cast<std::uint8_t>(text[at++]));
    }
  }
  if (lineEnd == LineEnd::Yes) LineFeed();
  MarkChanged();
  return Status::Ok;
}

Status TabTo(int column) {
  if (!InRange(column, 1, M().text.columns)) {
    return Fail(Status::IllegalFunctionCall, "tab column " + std::to_string(column));
  }
  if (CursorColumn() > column) LineFeed();
  while (CursorColumn() < column) PutGlyph(' ');
  MarkChanged();
  return Status::Ok;
}

int CursorRow() { return M().cursor.row; }

int CursorColumn() { return M().cursor.pendingWrap ? 1 : M().cursor.column; }

bool CursorWrapPending() { return M().cursor.pendingWrap; }

int TextColumns() { return M().text.columns; }

int ForegroundColour() { return M().foreground; }

int BackgroundColour() { return M().background; }

std::uint8_t AttributeUnderCursor() { return CellAt(M().cursor.row, M().cursor.column).attribute; }
