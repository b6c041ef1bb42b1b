// The simple diff encoder: changed cells in order, the cheapest move, the pen changed only when
// it must be.
#include "bench/frames/simple_encoder.h"

#include <optional>
#include <string>
#include <vector>

namespace frames {
namespace {

std::string Csi(int n, char final, int omitted) {
  return n == omitted ? std::string("\x1b[") + final : "\x1b[" + std::to_string(n) + final;
}

void KeepShorter(std::string& best, const std::string& candidate) {
  if (candidate.size() < best.size()) best = candidate;
}

// Moves within a row (columns from 0); the cursor's column is where relative moves start.
std::string Horizontal(int from, int to) {
  if (from == to) return "";
  std::string best = Csi(to + 1, 'G', 1);
  if (to == 0) KeepShorter(best, "\r");
  if (to > 0) KeepShorter(best, "\r" + Csi(to, 'C', 1));
  if (to > from) KeepShorter(best, Csi(to - from, 'C', 1));
  if (to < from) {
    KeepShorter(best, std::string(static_cast<std::size_t>(from - to), '\b'));
    KeepShorter(best, Csi(from - to, 'D', 1));
  }
  return best;
}

std::string Vertical(int from, int to) {
  if (from == to) return "";
  std::string best = Csi(to + 1, 'd', 1);
  // No LF: the terminal's line discipline may send it on as CR LF.
  if (to > from) {
    KeepShorter(best, Csi(to - from, 'B', 1));
  } else {
    KeepShorter(best, Csi(from - to, 'A', 1));
  }
  return best;
}

std::string Absolute(int row, int column) {
  if (column == 0) return Csi(row + 1, 'H', 1);
  return "\x1b[" + (row == 0 ? std::string() : std::to_string(row + 1)) + ";" +
         std::to_string(column + 1) + "H";
}

void ColourParameter(std::vector<std::string>& out, const Colour& colour, bool background) {
  const int base = background ? 40 : 30;
  if (colour.kind == ColourKind::Default) {
    out.push_back(std::to_string(base + 9));
  } else if (colour.kind == ColourKind::Indexed && colour.value < 8) {
    out.push_back(std::to_string(base + static_cast<int>(colour.value)));
  } else if (colour.kind == ColourKind::Indexed && colour.value < 16) {
    out.push_back(std::to_string(base + 60 + static_cast<int>(colour.value) - 8));
  } else if (colour.kind == ColourKind::Indexed) {
    out.push_back(std::to_string(base + 8) + ";5;" + std::to_string(colour.value));
  } else {
    out.push_back(std::to_string(base + 8) + ";2;" + std::to_string(colour.value >> 16) + ";" +
                  std::to_string(colour.value >> 8 & 0xff) + ";" +
                  std::to_string(colour.value & 0xff));
  }
}

struct AttributeCode {
  std::uint8_t bit;
  int on;
  int off;
};
constexpr AttributeCode AttributeCodes[] = {
    {Bold, 1, 22},      {Dim, 2, 22},   {Italic, 3, 23},
    {Underline, 4, 24}, {Blink, 5, 25}, {Reverse, 7, 27},
};

std::string Sgr(const std::vector<std::string>& parameters) {
  std::string out = "\x1b[";
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (i > 0) out += ';';
    out += parameters[i];
  }
  return out + "m";
}

// From a reset: every attribute and colour of `to` that is not the default.
std::string FromReset(const Pen& to) {
  std::vector<std::string> p{"0"};
  for (const AttributeCode& a : AttributeCodes) {
    if ((to.attributes & a.bit) != 0) p.push_back(std::to_string(a.on));
  }
  if (to.fg.kind != ColourKind::Default) ColourParameter(p, to.fg, false);
  if (to.bg.kind != ColourKind::Default) ColourParameter(p, to.bg, true);
  return p.size() == 1 ? "\x1b[m" : Sgr(p);
}

std::string Incremental(const Pen& from, const Pen& to) {
  std::vector<std::string> p;
  const std::uint8_t dropped = from.attributes & static_cast<std::uint8_t>(~to.attributes);
  // 22 ends bold and dim together: one of them kept is set again.
  const bool boldOrDimOff = (dropped & (Bold | Dim)) != 0;
  if (boldOrDimOff) p.emplace_back("22");
  for (const AttributeCode& a : AttributeCodes) {
    if ((dropped & a.bit) != 0 && a.off != 22) p.push_back(std::to_string(a.off));
  }
  for (const AttributeCode& a : AttributeCodes) {
    const bool wanted = (to.attributes & a.bit) != 0;
    const bool had = (from.attributes & a.bit) != 0 && !(boldOrDimOff && a.off == 22);
    if (wanted && !had) p.push_back(std::to_string(a.on));
  }
  if (!(from.fg == to.fg)) ColourParameter(p, to.fg, false);
  if (!(from.bg == to.bg)) ColourParameter(p, to.bg, true);
  return Sgr(p);
}

// The pen a changed cell needs: a blank takes the pen as it is but for its background.
Pen PenFor(const Pen& current, const Cell& cell) {
  if (!IsBlank(cell)) return cell.pen;
  Pen pen = current;
  pen.bg = cell.pen.bg;
  pen.attributes &= static_cast<std::uint8_t>(~(Underline | Reverse));
  return pen;
}

// Moving right by writing the cells passed over again, as they are: possible when each of them
// shows right in the current pen.
std::optional<std::string> Overprint(const Screen& screen, const Pen& pen, int row, int from,
                                     int to) {
  std::string out;
  for (int c = from; c < to; ++c) {
    const Cell& cell = screen.cells[static_cast<std::size_t>(row) * screen.columns + c];
    if (!(PenFor(pen, cell) == pen)) return std::nullopt;
    AppendUtf8(out, cell.character);
  }
  return out;
}

}  // namespace

std::string CursorMoveBytes(int fromRow, int fromColumn, bool wrapPending, int toRow, int toColumn,
                            int rows) {
  if (fromRow == toRow && fromColumn == toColumn && !wrapPending) return "";
  // After the last column a character wraps by itself to the start of the next row.
  if (wrapPending && toColumn == 0 && toRow == fromRow + 1 && toRow < rows) return "";
  std::string best = Absolute(toRow, toColumn);
  if (!wrapPending) {
    KeepShorter(best, Vertical(fromRow, toRow) + Horizontal(fromColumn, toColumn));
  } else {
    // Terminals differ on relative moves from a pending wrap: only absolute columns then.
    std::string column = Csi(toColumn + 1, 'G', 1);
    KeepShorter(column, toColumn == 0 ? "\r" : "\r" + Csi(toColumn, 'C', 1));
    KeepShorter(best, Vertical(fromRow, toRow) + column);
  }
  return best;
}

std::string PenChangeBytes(const Pen& from, const Pen& to) {
  if (from == to) return "";
  std::string best = FromReset(to);
  KeepShorter(best, Incremental(from, to));
  return best;
}

std::string EncodeChanges(const Screen& before, const Screen& after) {
  std::string out;
  int row = before.row;
  int column = before.column;
  bool wrapPending = before.wrapPending;
  Pen pen = before.pen;
  for (int r = 0; r < after.rows; ++r) {
    for (int c = 0; c < after.columns; ++c) {
      const std::size_t i = static_cast<std::size_t>(r) * after.columns + c;
      const Cell& cell = after.cells[i];
      if (SameLook(before.cells[i], cell)) continue;
      std::string move = CursorMoveBytes(row, column, wrapPending, r, c, after.rows);
      if (!move.empty() && row == r && !wrapPending && column < c) {
        const std::optional<std::string> again = Overprint(after, pen, r, column, c);
        if (again) KeepShorter(move, *again);
      }
      out += move;
      const Pen wanted = PenFor(pen, cell);
      out += PenChangeBytes(pen, wanted);
      pen = wanted;
      AppendUtf8(out, cell.character);
      row = r;
      wrapPending = c == after.columns - 1;
      column = wrapPending ? c : c + 1;
    }
  }
  return out;
}

FrameChange CompareScreens(const Screen& before, const Screen& after) {
  FrameChange change;
  for (int r = 0; r < after.rows; ++r) {
    for (int c = 0; c < after.columns; ++c) {
      const std::size_t i = static_cast<std::size_t>(r) * after.columns + c;
      if (SameLook(before.cells[i], after.cells[i])) continue;
      ++change.cells;
      if (r == after.rows - 1) {
        ++change.bottomCells;
        continue;
      }
      if (change.firstRow < 0) change.firstRow = r;
      change.lastRow = r;
      if (change.firstColumn < 0 || c < change.firstColumn) change.firstColumn = c;
      if (c > change.lastColumn) change.lastColumn = c;
    }
  }
  return change;
}

}  // namespace frames
