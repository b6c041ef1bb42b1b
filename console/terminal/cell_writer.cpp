// Changed cells in row order; before each run of them the cheapest of the cursor moves this
// terminal has (or rewriting the few unchanged cells in between), and a look change that sends
// only what differs, in one SGR sequence where the terminal speaks ANSI.
#include "console/terminal/cell_writer.h"

#include <curses.h>

#include <cstring>

namespace {

// A cell no glyph matches: the shown screen is unknown where it holds this.
constexpr char32_t UnknownGlyph = 0xFFFF;

std::string Filled(const std::string& code, int first) {
  if (code.empty()) return {};
  const char* text = tiparm(code.c_str(), first);
  return text != nullptr ? text : "";
}

std::string Filled(const std::string& code, int first, int second) {
  if (code.empty()) return {};
  const char* text = tiparm(code.c_str(), first, second);
  return text != nullptr ? text : "";
}

// A cursor move with its parameters at ECMA-48's default of 1 left out ("\e[1B" is "\e[B",
// "\e[5;1H" is "\e[5H"), which every terminal that spells its moves so understands.
std::string Shortened(std::string move) {
  if (move.size() < 4 || move.compare(0, 2, "\x1b[") != 0) return move;
  const char final = move.back();
  if (std::strchr("ABCDGdH", final) == nullptr) return move;
  const std::string parameters = move.substr(2, move.size() - 3);
  if (parameters.find_first_not_of("0123456789;") != std::string::npos) return move;
  const std::size_t semicolon = parameters.find(';');
  if (semicolon == std::string::npos)
    return parameters == "1" ? std::string("\x1b[") + final : move;
  if (final != 'H' || parameters.find(';', semicolon + 1) != std::string::npos) return move;
  std::string row = parameters.substr(0, semicolon);
  const std::string column = parameters.substr(semicolon + 1);
  if (row == "1") row.clear();
  if (column == "1") return "\x1b[" + row + "H";
  return "\x1b[" + row + ";" + column + "H";
}

std::string Moved(const std::string& code, int first) { return Shortened(Filled(code, first)); }

std::string Moved(const std::string& code, int first, int second) {
  return Shortened(Filled(code, first, second));
}

void AppendGlyph(std::string& out, char32_t glyph, bool utf8) {
  if (glyph < 0x80) {
    out.push_back(static_cast<char>(glyph));
  } else if (!utf8) {
    out.push_back('?');
  } else if (glyph < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (glyph >> 6)));
    out.push_back(static_cast<char>(0x80 | (glyph & 0x3F)));
  } else if (glyph < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (glyph >> 12)));
    out.push_back(static_cast<char>(0x80 | ((glyph >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (glyph & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (glyph >> 18)));
    out.push_back(static_cast<char>(0x80 | ((glyph >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((glyph >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (glyph & 0x3F)));
  }
}

bool SameLook(const TerminalCell& a, const TerminalCell& b) {
  return a.foreground == b.foreground && a.background == b.background &&
         a.attributes == b.attributes;
}

// A blank shows its background alone: its foreground and boldness are never seen.
bool Blank(const TerminalCell& cell) {
  return cell.glyph == U' ' && (cell.attributes & CellReverse) == 0;
}

bool SameOnScreen(const TerminalCell& a, const TerminalCell& b) {
  if (Blank(a) && Blank(b)) return a.background == b.background;
  return a == b;
}

// The look `cell` is drawn in: a blank keeps the pen's foreground and boldness.
TerminalCell LookFor(const CellScreen& screen, const TerminalCell& cell) {
  TerminalCell look = cell;
  if (Blank(cell) && screen.penKnown && (screen.pen.attributes & CellReverse) == 0) {
    look.foreground = screen.pen.foreground;
    look.attributes = screen.pen.attributes;
  }
  return look;
}

std::string Shortest(std::initializer_list<std::string> candidates) {
  const std::string* best = nullptr;
  for (const std::string& candidate : candidates) {
    if (candidate.empty()) continue;
    if (best == nullptr || candidate.size() < best->size()) best = &candidate;
  }
  return best != nullptr ? *best : std::string{};
}

std::string Repeated(const std::string& code, int times) {
  std::string out;
  for (int i = 0; i < times && !code.empty(); ++i) out += code;
  return out;
}

// The unchanged cells of `row` from `from` up to `to` written again, when the pen already has
// their look; empty when it has not.
std::string Rewritten(const CellScreen& screen, const TerminalCodes& codes, int row, int from,
                      int to) {
  std::string out;
  if (!screen.penKnown) return out;
  for (int column = from; column < to; ++column) {
    const TerminalCell& cell = CellAt(screen.shown, row, column);
    if (cell.glyph == UnknownGlyph || !SameLook(LookFor(screen, cell), screen.pen)) return {};
    AppendGlyph(out, cell.glyph, codes.utf8);
  }
  return out;
}

// Along one row from column `from` to `to`; empty when no move is needed or none is possible.
std::string AlongRow(const CellScreen& screen, const TerminalCodes& codes, int row, int from,
                     int to) {
  if (to == from) return {};
  const std::string absolute = Moved(codes.toColumn, to);
  if (to > from) {
    const int steps = to - from;
    return Shortest({absolute, Moved(codes.right, steps), Repeated(codes.right1, steps),
                     Rewritten(screen, codes, row, from, to)});
  }
  const int steps = from - to;
  std::string fromStart = codes.carriageReturn;
  if (!fromStart.empty() && to > 0) {
    const std::string onwards = Shortest(
        {Moved(codes.right, to), Repeated(codes.right1, to), Rewritten(screen, codes, row, 0, to)});
    fromStart = onwards.empty() ? std::string{} : fromStart + onwards;
  }
  return Shortest({absolute, Moved(codes.left, steps), Repeated(codes.left1, steps), fromStart});
}

std::string AlongColumn(const TerminalCodes& codes, int from, int to) {
  if (to == from) return {};
  const std::string absolute = Moved(codes.toRow, to);
  if (to > from) return Shortest({absolute, Moved(codes.down, to - from)});
  return Shortest({absolute, Moved(codes.up, from - to)});
}

// To (row, column); `forGlyph`: a glyph is written there next.
void MoveCursor(CellScreen& screen, const TerminalCodes& codes, int row, int column, bool forGlyph,
                std::string& out) {
  const bool known = screen.cursorRow >= 0 && screen.cursorColumn >= 0;
  if (screen.wrapPending) {
    // Waiting to wrap after the last column: the next glyph goes to the start of the next row by
    // itself; elsewhere the absolute move, since terminals differ on relative moves from there.
    if (forGlyph && column == 0 && row == screen.cursorRow + 1 && row < screen.shown.rows) return;
    out += Moved(codes.moveTo, row, column);
    screen.wrapPending = false;
    screen.cursorRow = row;
    screen.cursorColumn = column;
    return;
  }
  if (known && screen.cursorRow == row && screen.cursorColumn == column) return;
  std::string best = Moved(codes.moveTo, row, column);
  if (known) {
    const std::string vertical = AlongColumn(codes, screen.cursorRow, row);
    const std::string horizontal = AlongRow(screen, codes, row, screen.cursorColumn, column);
    const bool verticalDone = vertical.size() > 0 || screen.cursorRow == row;
    const bool horizontalDone = horizontal.size() > 0 || screen.cursorColumn == column;
    const std::string relative = vertical + horizontal;
    if (verticalDone && horizontalDone && relative.size() < best.size()) best = relative;
  }
  out += best;
  screen.cursorRow = row;
  screen.cursorColumn = column;
}

// The inner parameters of an ANSI SGR sequence ("\e[31m" gives "31"); empty when it is none.
std::string SgrParameters(const std::string& sequence) {
  if (sequence.size() < 4 || sequence.compare(0, 2, "\x1b[") != 0 || sequence.back() != 'm') {
    return {};
  }
  return sequence.substr(2, sequence.size() - 3);
}

bool SpeaksAnsi(CellScreen& screen, const TerminalCodes& codes) {
  if (screen.speaksAnsi < 0) {
    screen.speaksAnsi = Filled(codes.foreground, 1) == "\x1b[31m" &&
                        Filled(codes.background, 1) == "\x1b[41m" &&
                        (codes.bold.empty() || codes.bold == "\x1b[1m") &&
                        (codes.reverse.empty() || codes.reverse == "\x1b[7m");
  }
  return screen.speaksAnsi == 1;
}

constexpr int CachedColours = 256;

std::string ColourCode(const std::string& code, std::vector<std::string>& made, int colour) {
  if (colour < 0 || colour >= CachedColours) return Filled(code, colour);
  if (made.empty()) made.resize(CachedColours);
  std::string& known = made[static_cast<std::size_t>(colour)];
  if (known.empty()) known = Filled(code, colour);
  return known;
}

std::string ForegroundCode(CellScreen& screen, const TerminalCodes& codes, int colour) {
  return ColourCode(codes.foreground, screen.foregroundCodes, colour);
}

std::string BackgroundCode(CellScreen& screen, const TerminalCodes& codes, int colour) {
  return ColourCode(codes.background, screen.backgroundCodes, colour);
}

// One SGR sequence with every part of the change.
void ChangePenAnsi(CellScreen& screen, const TerminalCodes& codes, const TerminalCell& look,
                   bool reset, std::string& out) {
  std::string parts;
  auto add = [&parts](const std::string& part) {
    if (!parts.empty()) parts += ';';
    parts += part;
  };
  if (reset) add("0");
  TerminalCell pen = reset ? TerminalCell{} : screen.pen;
  const std::uint8_t turnOn = look.attributes & ~pen.attributes;
  if ((turnOn & CellBold) != 0) add("1");
  if ((turnOn & CellReverse) != 0) add("7");
  if (look.foreground != pen.foreground) {
    add(look.foreground < 0 ? "39" : SgrParameters(ForegroundCode(screen, codes, look.foreground)));
  }
  if (look.background != pen.background) {
    add(look.background < 0 ? "49" : SgrParameters(BackgroundCode(screen, codes, look.background)));
  }
  if (parts.empty()) return;
  out += parts == "0" ? std::string("\x1b[m") : "\x1b[" + parts + "m";
}

// The terminal's own strings one after another.
void ChangePenByCodes(CellScreen& screen, const TerminalCodes& codes, const TerminalCell& look,
                      bool reset, std::string& out) {
  TerminalCell pen = reset ? TerminalCell{} : screen.pen;
  if (reset) out += codes.plain;
  const std::uint8_t turnOn = look.attributes & ~pen.attributes;
  if ((turnOn & CellBold) != 0) out += codes.bold;
  if ((turnOn & CellReverse) != 0) out += codes.reverse;
  const bool ownWanted =
      (look.foreground < 0 && pen.foreground >= 0) || (look.background < 0 && pen.background >= 0);
  if (ownWanted) {
    out += codes.ownColours;
    pen.foreground = -1;
    pen.background = -1;
  }
  if (look.foreground >= 0 && look.foreground != pen.foreground) {
    out += ForegroundCode(screen, codes, look.foreground);
  }
  if (look.background >= 0 && look.background != pen.background) {
    out += BackgroundCode(screen, codes, look.background);
  }
}

void ChangePen(CellScreen& screen, const TerminalCodes& codes, const TerminalCell& look,
               std::string& out) {
  if (screen.penKnown && SameLook(screen.pen, look)) return;
  // Attributes go off only by a reset in terminfo's terms; an unknown pen needs one too.
  const bool reset = !screen.penKnown || (screen.pen.attributes & ~look.attributes) != 0;
  if (SpeaksAnsi(screen, codes)) {
    ChangePenAnsi(screen, codes, look, reset, out);
  } else {
    ChangePenByCodes(screen, codes, look, reset, out);
  }
  screen.pen = look;
  screen.pen.glyph = U' ';
  screen.penKnown = true;
}

void Restart(CellScreen& screen, const TerminalCodes& codes, const CellGrid& wanted,
             std::string& out) {
  SizeGrid(screen.shown, wanted.rows, wanted.columns);
  screen.known = true;
  if (codes.clear.empty()) {
    for (TerminalCell& cell : screen.shown.cells) cell.glyph = UnknownGlyph;
    return;
  }
  // A clear paints the pen's background on some terminals: the terminal's own one.
  WritePlainPen(screen, codes, out);
  out += codes.clear;
  screen.cursorRow = 0;
  screen.cursorColumn = 0;
  screen.wrapPending = false;
}

void AfterGlyph(CellScreen& screen, const TerminalCodes& codes) {
  if (screen.wrapPending) {
    // The glyph wrapped to the start of the next row.
    screen.wrapPending = false;
    ++screen.cursorRow;
    screen.cursorColumn = 0;
  }
  ++screen.cursorColumn;
  if (screen.cursorColumn < screen.shown.columns) return;
  screen.cursorColumn = screen.shown.columns - 1;
  if (codes.autoMargins && codes.wrapWaits) {
    screen.wrapPending = true;
  } else if (codes.autoMargins) {
    screen.cursorRow = -1;  // wrapped at once
    screen.cursorColumn = -1;
  }
}

}  // namespace

void SizeGrid(CellGrid& grid, int rows, int columns) {
  grid.rows = rows;
  grid.columns = columns;
  grid.cells.assign(static_cast<std::size_t>(rows) * columns, TerminalCell{});
}

void ForgetScreen(CellScreen& screen) {
  screen.known = false;
  screen.wrapPending = false;
  screen.cursorRow = -1;
  screen.cursorColumn = -1;
  screen.penKnown = false;
}

bool WriteFrame(CellScreen& screen, const TerminalCodes& codes, const CellGrid& wanted,
                int cursorRow, int cursorColumn, std::string& out) {
  if (codes.moveTo.empty()) return false;
  if (!screen.known || screen.shown.rows != wanted.rows || screen.shown.columns != wanted.columns) {
    Restart(screen, codes, wanted, out);
  }
  // The last cell of a terminal that wraps at once would scroll the screen: it stays as it is.
  const bool lastCellScrolls = codes.autoMargins && !codes.wrapWaits;
  for (int row = 0; row < wanted.rows; ++row) {
    for (int column = 0; column < wanted.columns; ++column) {
      const TerminalCell& cell = CellAt(wanted, row, column);
      TerminalCell& shown = CellAt(screen.shown, row, column);
      if (SameOnScreen(cell, shown)) continue;
      if (lastCellScrolls && row == wanted.rows - 1 && column == wanted.columns - 1) continue;
      MoveCursor(screen, codes, row, column, true, out);
      const TerminalCell look = LookFor(screen, cell);
      ChangePen(screen, codes, look, out);
      AppendGlyph(out, cell.glyph, codes.utf8);
      shown = look;
      AfterGlyph(screen, codes);
    }
  }
  if (cursorRow >= 0 && cursorRow < wanted.rows && cursorColumn >= 0 &&
      cursorColumn < wanted.columns) {
    MoveCursor(screen, codes, cursorRow, cursorColumn, false, out);
  }
  return true;
}

void WritePlainPen(CellScreen& screen, const TerminalCodes& codes, std::string& out) {
  if (screen.penKnown && SameLook(screen.pen, TerminalCell{})) return;
  out += codes.plain;
  if (codes.plain.empty()) out += codes.ownColours;
  screen.pen = TerminalCell{};
  screen.penKnown = true;
}
