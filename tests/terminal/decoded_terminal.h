// A small terminal for the tests: it reads the sequences the cell writer may send (cursor moves,
// SGR colours and attributes, clears, UTF-8 text with xterm's wrap at the margin) into a grid of
// cells, so a test can compare what a terminal would show with what was meant.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "console/terminal/cell_writer.h"

struct DecodedTerminal {
  CellGrid screen;
  int row = 0;
  int column = 0;
  bool wrapPending = false;  // a glyph went into the last column
  bool wrapsAtOnce = false;  // a terminal without xenl: the cursor wraps as the glyph lands
  TerminalCell pen;
  std::vector<std::string> unknown;  // sequences this terminal does not know
  int scrolled = 0;                  // times the screen scrolled (a frame never should)
};

inline void StartTerminal(DecodedTerminal& terminal, int rows, int columns, char32_t fill = U'#') {
  SizeGrid(terminal.screen, rows, columns);
  for (TerminalCell& cell : terminal.screen.cells) cell = TerminalCell{fill, 3, 5, CellBold};
  terminal.row = rows / 2;
  terminal.column = columns / 3;
  terminal.pen = TerminalCell{U' ', 2, 6, CellReverse};
}

namespace decoded_terminal_detail {

inline std::vector<int> Parameters(const std::string& text) {
  std::vector<int> values{0};
  for (const char c : text) {
    if (c == ';') {
      values.push_back(0);
    } else if (c >= '0' && c <= '9') {
      values.back() = values.back() * 10 + (c - '0');
    }
  }
  return values;
}

inline void Sgr(DecodedTerminal& t, const std::vector<int>& values) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    const int v = values[i];
    if (v == 0) {
      t.pen = TerminalCell{};
    } else if (v == 1) {
      t.pen.attributes |= CellBold;
    } else if (v == 7) {
      t.pen.attributes |= CellReverse;
    } else if (v >= 30 && v <= 37) {
      t.pen.foreground = v - 30;
    } else if (v >= 40 && v <= 47) {
      t.pen.background = v - 40;
    } else if (v >= 90 && v <= 97) {
      t.pen.foreground = v - 90 + 8;
    } else if (v >= 100 && v <= 107) {
      t.pen.background = v - 100 + 8;
    } else if (v == 39) {
      t.pen.foreground = -1;
    } else if (v == 49) {
      t.pen.background = -1;
    } else if ((v == 38 || v == 48) && i + 2 < values.size() && values[i + 1] == 5) {
      (v == 38 ? t.pen.foreground : t.pen.background) = values[i + 2];
      i += 2;
    } else {
      t.unknown.push_back("SGR " + std::to_string(v));
    }
  }
}

inline void Clamp(DecodedTerminal& t) {
  t.row = std::max(0, std::min(t.row, t.screen.rows - 1));
  t.column = std::max(0, std::min(t.column, t.screen.columns - 1));
  t.wrapPending = false;
}

inline void Csi(DecodedTerminal& t, const std::string& text, char final) {
  const std::vector<int> p = Parameters(text);
  const int first = p[0] == 0 ? 1 : p[0];
  switch (final) {
    case 'H':
      t.row = first - 1;
      t.column = (p.size() > 1 && p[1] > 0 ? p[1] : 1) - 1;
      break;
    case 'G':
      t.column = first - 1;
      break;
    case 'd':
      t.row = first - 1;
      break;
    case 'C':
      t.column += first;
      break;
    case 'D':
      t.column -= first;
      break;
    case 'A':
      t.row -= first;
      break;
    case 'B':
      t.row += first;
      break;
    case 'J':
      // Blank from the cursor to the end (0) or all (2), in the pen's background.
      for (int r = 0; r < t.screen.rows; ++r) {
        for (int c = 0; c < t.screen.columns; ++c) {
          if (p[0] == 0 && (r < t.row || (r == t.row && c < t.column))) continue;
          CellAt(t.screen, r, c) = TerminalCell{U' ', -1, t.pen.background, 0};
        }
      }
      return;
    case 'm':
      Sgr(t, p);
      return;
    default:
      t.unknown.push_back("CSI " + text + final);
      return;
  }
  Clamp(t);
}

inline void NewLine(DecodedTerminal& t) {
  t.column = 0;
  if (t.row + 1 < t.screen.rows) {
    ++t.row;
  } else {
    ++t.scrolled;
  }
}

inline void Put(DecodedTerminal& t, char32_t glyph) {
  if (t.wrapPending) {
    t.wrapPending = false;
    NewLine(t);
  }
  TerminalCell cell = t.pen;
  cell.glyph = glyph;
  CellAt(t.screen, t.row, t.column) = cell;
  if (t.column + 1 < t.screen.columns) {
    ++t.column;
  } else if (t.wrapsAtOnce) {
    NewLine(t);
  } else {
    t.wrapPending = true;
  }
}

}  // namespace decoded_terminal_detail

// Feeds `bytes` to the terminal.
inline void Decode(DecodedTerminal& t, const std::string& bytes) {
  using namespace decoded_terminal_detail;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte == 0x1b && i + 1 < bytes.size() && bytes[i + 1] == '[') {
      std::size_t end = i + 2;
      while (end < bytes.size() && (bytes[end] < 0x40 || bytes[end] > 0x7e)) ++end;
      if (end >= bytes.size()) {
        t.unknown.push_back("unfinished CSI");
        return;
      }
      Csi(t, bytes.substr(i + 2, end - i - 2), bytes[end]);
      i = end + 1;
    } else if (byte == 0x1b && i + 2 < bytes.size() && bytes[i + 1] == '(') {
      i += 3;  // a character set: ASCII stays ASCII here
    } else if (byte == 0x1b) {
      t.unknown.push_back("ESC " + std::string(1, bytes[i + 1]));
      i += 2;
    } else if (byte == '\r') {
      t.column = 0;
      t.wrapPending = false;
      ++i;
    } else if (byte == '\b') {
      t.column = std::max(0, t.column - 1);
      t.wrapPending = false;
      ++i;
    } else if (byte == 0x0f) {
      ++i;  // shift in: the usual character set
    } else if (byte < 0x20) {
      t.unknown.push_back("control " + std::to_string(byte));
      ++i;
    } else {
      char32_t glyph = byte;
      int more = 0;
      if (byte >= 0xF0) {
        glyph = byte & 0x07;
        more = 3;
      } else if (byte >= 0xE0) {
        glyph = byte & 0x0F;
        more = 2;
      } else if (byte >= 0xC0) {
        glyph = byte & 0x1F;
        more = 1;
      }
      for (int k = 1; k <= more && i + k < bytes.size(); ++k) {
        glyph = (glyph << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
      }
      Put(t, glyph);
      i += 1 + more;
    }
  }
}
