// The stream decoder: a small state machine over bytes (text, ESC, CSI, strings to pass over).
#include "bench/frames/stream_decoder.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace frames {
namespace {

// Replays a captured terminal byte stream into a grid of cells, so that the screen at a chosen
// byte offset can be read. Decode feeds bytes singly to Take, which picks a handler by the
// decoder's state: text goes through PutUtf8 to Put, control bytes to Control, and escape
// sequences through EscapeFinal and ControlSequence. All of it works on one StreamDecoder, whose
// screen holds cells, cursor, pen and pending wrap. That state outlives a call, so a stream may be
// cut anywhere between calls. Many sequences that cannot be followed are collected in
// notUnderstood while decoding goes on, and the caller checks that list.
enum State { Ground, Escape, EscapeCharset, Csi, PassString, PassStringEscape };

// A negative scrollBottom means that no region was set, so the region ends at the last row.
int Bottom(const StreamDecoder& d) {
  return d.scrollBottom < 0 ? d.screen.rows - 1 : d.scrollBottom;
}

Cell& At(Screen& s, int row, int column) {
  return s.cells[static_cast<std::size_t>(row) * s.columns + column];
}

// Rows are copied from the top down, so each source row is read before it is overwritten. The row
// that comes free takes the pen's current background but no attributes, as in terminals that erase
// with the background colour.
void ScrollUp(StreamDecoder& d, int top, int count) {
  Screen& s = d.screen;
  const int bottom = Bottom(d);
  for (int n = 0; n < count; ++n) {
    for (int r = top; r < bottom; ++r) {
      for (int c = 0; c < s.columns; ++c) At(s, r, c) = At(s, r + 1, c);
    }
    for (int c = 0; c < s.columns; ++c) At(s, bottom, c) = Cell{U' ', Pen{{}, s.pen.bg, 0}};
  }
}

// The mirror of ScrollUp: copying runs from the bottom up, because the other direction would smear
// the top row over the whole region.
void ScrollDown(StreamDecoder& d, int top, int count) {
  Screen& s = d.screen;
  const int bottom = Bottom(d);
  for (int n = 0; n < count; ++n) {
    for (int r = bottom; r > top; --r) {
      for (int c = 0; c < s.columns; ++c) At(s, r, c) = At(s, r - 1, c);
    }
    for (int c = 0; c < s.columns; ++c) At(s, top, c) = Cell{U' ', Pen{{}, s.pen.bg, 0}};
  }
}

// The column stays as it is; callers that want a new line's start set it themselves. At the
// region's bottom the text scrolls and the cursor stays; a cursor below the region stops at the
// last row without scrolling.
void LineFeed(StreamDecoder& d) {
  Screen& s = d.screen;
  s.wrapPending = false;
  if (s.row == Bottom(d)) {
    ScrollUp(d, d.scrollTop, 1);
  } else if (s.row < s.rows - 1) {
    ++s.row;
  }
}

// Neither the cursor nor a pending wrap changes here. Indexes run across rows, so one range can
// cover several of them.
void Erase(Screen& s, int from, int to) {  // cell indexes, `to` excluded
  for (int i = from; i < to; ++i) s.cells[i] = Cell{U' ', Pen{{}, s.pen.bg, 0}};
}

char32_t LineGraphic(char32_t c) {
  // The DEC special graphics set from ` to ~.
  static const char32_t table[] = {U'◆', U'▒', U'␉', U'␌', U'␍', U'␊', U'°', U'±', U'␤', U'␋', U'┘',
                                   U'┐', U'┌', U'└', U'┼', U'⎺', U'⎻', U'─', U'⎼', U'⎽', U'├', U'┤',
                                   U'┴', U'┬', U'│', U'≤', U'≥', U'π', U'≠', U'£', U'·'};
  // The table has one entry for each code from ` to ~: 'q' (0x71) less '`' (0x60) is 17, which
  // gives '─'. Characters outside that range pass unchanged.
  return c >= U'`' && c <= U'~' ? table[c - U'`'] : c;
}

void Put(StreamDecoder& d, char32_t c) {
  Screen& s = d.screen;
  if (d.lineGraphics) c = LineGraphic(c);
  // The wrap left by the last column happens only now, when another character comes. LineFeed also
  // clears the flag and scrolls if the row is the region's bottom.
  if (s.wrapPending) {
    s.column = 0;
    LineFeed(d);
  }
  if (d.insertMode) {
    // Shifts the rest of the row right by one, from the right end so that no cell is copied twice;
    // the last cell is lost.
    for (int col = s.columns - 1; col > s.column; --col) At(s, s.row, col) = At(s, s.row, col - 1);
  }
  At(s, s.row, s.column) = Cell{c, s.pen};
  // Kept after the line-graphics mapping, for CSI b to repeat.
  d.lastCharacter = c;
  // On an 80-column screen a character at column 79 leaves the cursor at 79 with the wrap pending,
  // so column always stays a valid index.
  if (s.column == s.columns - 1) {
    s.wrapPending = true;
  } else {
    ++s.column;
  }
}

void Control(StreamDecoder& d, unsigned char byte) {
  Screen& s = d.screen;
  switch (byte) {
    case '\r':
      s.column = 0;
      s.wrapPending = false;
      break;
    case '\n':
    case 0x0b:
    case 0x0c:
      LineFeed(d);
      break;
    case '\b':
      // With a wrap pending the cursor is notionally past the last cell, so a backspace just
      // cancels the wrap and the column stays.
      if (s.column > 0 && !s.wrapPending) --s.column;
      s.wrapPending = false;
      break;
    case '\t':
      // Tab stops are every 8 columns: column 3 goes to 8, 8 goes to 16, and 79 of 80 columns
      // stays at 79.
      s.column = std::min(s.columns - 1, (s.column / 8 + 1) * 8);
      s.wrapPending = false;
      break;
    case 0x0e:  // shift out: only G0 is ever designated here
    case 0x0f:
    case 0x07:
    default:
      break;
  }
}

// The numbers of a CSI sequence: ';' between parameters, ':' between sub-parameters (kept as
// parameters of their own, which suits "38:5:n" as well as "38;5;n").
std::vector<int> Parameters(std::string_view body) {
  std::vector<int> numbers;
  // -1 marks a number left out: "5;;7" gives 5, -1, 7. An empty body gives a single -1, so the
  // result is never empty and callers may read p[0].
  int value = -1;
  for (const char c : body) {
    if (c >= '0' && c <= '9') {
      value = (value < 0 ? 0 : value * 10) + (c - '0');
    } else if (c == ';' || c == ':') {
      numbers.push_back(value);
      value = -1;
    }
  }
  numbers.push_back(value);
  return numbers;
}

// An omitted number and an explicit 0 both take the fallback, as cursor moves and counts need.
// Codes where 0 has its own meaning read p directly.
int Param(const std::vector<int>& p, std::size_t i, int fallback) {
  return i < p.size() && p[i] > 0 ? p[i] : fallback;
}

// 38 or 48 followed by 5;n or 2;r;g;b; returns how many parameters it took after the 38/48.
std::size_t ExtendedColour(const std::vector<int>& p, std::size_t i, Colour& colour) {
  if (i + 1 < p.size() && p[i] == 5) {
    colour = Colour{ColourKind::Indexed, static_cast<std::uint32_t>(std::max(0, p[i + 1]))};
    return 2;
  }
  if (i + 3 < p.size() && p[i] == 2) {
    const auto part = [&](std::size_t k) { return static_cast<std::uint32_t>(std::max(0, p[k])); };
    // Packed as 0xRRGGBB: 255, 128, 0 becomes 0xff8000.
    colour = Colour{ColourKind::Rgb, part(i + 1) << 16 | part(i + 2) << 8 | part(i + 3)};
    return 4;
  }
  // An incomplete or unknown form uses up the remaining parameters, so its numbers are not taken
  // for attributes of their own.
  return p.size() - i;
}

bool SelectGraphicRendition(Pen& pen, const std::vector<int>& p) {
  bool understood = true;
  for (std::size_t i = 0; i < p.size(); ++i) {
    // An omitted parameter counts as 0, which makes a bare CSI m a full reset.
    const int n = std::max(0, p[i]);
    const auto set = [&](std::uint8_t bits) { pen.attributes |= bits; };
    const auto clear = [&](std::uint8_t bits) {
      pen.attributes &= static_cast<std::uint8_t>(~bits);
    };
    if (n == 0) {
      pen = Pen{};
    } else if (n == 1) {
      set(Bold);
    } else if (n == 2) {
      set(Dim);
    } else if (n == 3) {
      set(Italic);
    } else if (n == 4) {
      set(Underline);
    } else if (n == 5) {
      set(Blink);
    } else if (n == 7) {
      set(Reverse);
    } else if (n == 22) {
      // One code ends both, which is why the encoder sets the kept one again after a 22.
      clear(Bold | Dim);
    } else if (n == 23) {
      clear(Italic);
    } else if (n == 24) {
      clear(Underline);
    } else if (n == 25) {
      clear(Blink);
    } else if (n == 27) {
      clear(Reverse);
    } else if (n >= 30 && n <= 37) {
      pen.fg = Colour{ColourKind::Indexed, static_cast<std::uint32_t>(n - 30)};
    } else if (n >= 90 && n <= 97) {
      // The bright colours are indexes 8 to 15, so 91 becomes 9, the same value that 38;5;9 gives.
      pen.fg = Colour{ColourKind::Indexed, static_cast<std::uint32_t>(n - 90 + 8)};
    } else if (n >= 40 && n <= 47) {
      pen.bg = Colour{ColourKind::Indexed, static_cast<std::uint32_t>(n - 40)};
    } else if (n >= 100 && n <= 107) {
      pen.bg = Colour{ColourKind::Indexed, static_cast<std::uint32_t>(n - 100 + 8)};
    } else if (n == 39) {
      pen.fg = Colour{};
    } else if (n == 49) {
      pen.bg = Colour{};
    } else if (n == 38) {
      i += ExtendedColour(p, i + 1, pen.fg);
    } else if (n == 48) {
      i += ExtendedColour(p, i + 1, pen.bg);
    } else {
      // The codes after an unknown one are still applied; the whole sequence is then reported.
      understood = false;
    }
  }
  return understood;
}

// Moves stop at the screen's edges instead of failing, and each one cancels a pending wrap, even
// when the position stays the same.
void MoveTo(Screen& s, int row, int column) {
  s.row = std::clamp(row, 0, s.rows - 1);
  s.column = std::clamp(column, 0, s.columns - 1);
  s.wrapPending = false;
}

bool EraseInDisplay(Screen& s, int mode) {
  const int here = s.row * s.columns + s.column;
  const int all = s.rows * s.columns;
  if (mode == 0) Erase(s, here, all);
  // The cursor's own cell is erased in mode 0 and in mode 1, hence the + 1.
  if (mode == 1) Erase(s, 0, here + 1);
  if (mode == 2 || mode == 3) Erase(s, 0, all);
  return mode >= 0 && mode <= 3;
}

bool EraseInLine(Screen& s, int mode) {
  const int start = s.row * s.columns;
  if (mode == 0) Erase(s, start + s.column, start + s.columns);
  if (mode == 1) Erase(s, start, start + s.column + 1);
  if (mode == 2) Erase(s, start, start + s.columns);
  return mode >= 0 && mode <= 2;
}

void DeleteCharacters(Screen& s, int count) {
  const int start = s.row * s.columns;
  // The cap keeps the copy and the erase inside the row. With 10 columns, the cursor at 2 and a
  // count of 3, cells 5 to 9 move to 2 to 6 and cells 7 to 9 are blanked.
  count = std::min(count, s.columns - s.column);
  for (int c = s.column; c + count < s.columns; ++c)
    s.cells[start + c] = s.cells[start + c + count];
  Erase(s, start + s.columns - count, start + s.columns);
}

void InsertCharacters(Screen& s, int count) {
  const int start = s.row * s.columns;
  count = std::min(count, s.columns - s.column);
  // Runs from the right so that source cells are read before they are overwritten: with 10
  // columns, the cursor at 2 and a count of 3, cells 2 to 6 move to 5 to 9, then 2 to 4 are
  // blanked.
  for (int c = s.columns - 1; c - count >= s.column; --c)
    s.cells[start + c] = s.cells[start + c - count];
  Erase(s, start + s.column, start + s.column + count);
}

// A private-mode sequence (CSI ? ...): modes change nothing on the screen but the alternate
// screen, which starts blank.
bool PrivateMode(StreamDecoder& d, const std::vector<int>& p, char final) {
  if (final != 'h' && final != 'l') return false;
  for (const int mode : p) {
    if (mode == 1049 || mode == 47 || mode == 1047) EraseInDisplay(d.screen, 2);
  }
  return true;
}

bool CursorMove(Screen& s, const std::vector<int>& p, char final) {
  const int n = Param(p, 0, 1);
  switch (final) {
    case 'H':
    case 'f':
      // Positions in the stream count from 1 and those of the screen from 0.
      MoveTo(s, Param(p, 0, 1) - 1, Param(p, 1, 1) - 1);
      return true;
    case 'A':
      MoveTo(s, s.row - n, s.column);
      return true;
    case 'B':
    case 'e':
      MoveTo(s, s.row + n, s.column);
      return true;
    case 'C':
    case 'a':
      MoveTo(s, s.row, s.column + n);
      return true;
    case 'D':
      MoveTo(s, s.row, s.column - n);
      return true;
    case 'E':
      MoveTo(s, s.row + n, 0);
      return true;
    case 'F':
      MoveTo(s, s.row - n, 0);
      return true;
    case 'G':
    case '`':
      MoveTo(s, s.row, n - 1);
      return true;
    case 'd':
      MoveTo(s, n - 1, s.column);
      return true;
    default:
      return false;
  }
}

bool EditScreen(StreamDecoder& d, const std::vector<int>& p, char final) {
  Screen& s = d.screen;
  const int n = Param(p, 0, 1);
  switch (final) {
    case 'J':
      // Mode 0 is a real choice here, so an omitted number becomes 0 and not Param's fallback of
      // 1.
      return EraseInDisplay(s, std::max(0, p[0]));
    case 'K':
      return EraseInLine(s, std::max(0, p[0]));
    case 'X':
      // Stops at the row's end: 20 cells from column 70 of 80 erase 70 to 79.
      Erase(s, s.row * s.columns + s.column, s.row * s.columns + std::min(s.columns, s.column + n));
      return true;
    case 'P':
      DeleteCharacters(s, n);
      return true;
    case '@':
      InsertCharacters(s, n);
      return true;
    case 'b':
      for (int i = 0; i < n; ++i) Put(d, d.lastCharacter);
      return true;
    case 'L':
      // Inserting and deleting lines are scrolls whose top is the cursor's row, so the rows above
      // it stay.
      ScrollDown(d, s.row, n);
      return true;
    case 'M':
      ScrollUp(d, s.row, n);
      return true;
    case 'S':
      ScrollUp(d, d.scrollTop, n);
      return true;
    case 'T':
      ScrollDown(d, d.scrollTop, n);
      return true;
    case 'r':
      d.scrollTop = Param(p, 0, 1) - 1;
      // A bare CSI r gives the whole screen, and a bottom past the last row is cut to it. Setting
      // the region also sends the cursor home.
      d.scrollBottom = std::min(Param(p, 1, s.rows), s.rows) - 1;
      MoveTo(s, 0, 0);
      return true;
    default:
      return false;
  }
}

void ControlSequence(StreamDecoder& d) {
  const std::string& seq = d.sequence;  // the bytes after ESC [
  // Take appends the final byte before it calls this, so the sequence has at least one byte.
  const char final = seq.back();
  const bool isPrivate = !seq.empty() && seq[0] >= '<' && seq[0] <= '?';
  // Without the private prefix and the final byte, "?25h" leaves "25".
  const std::string_view body(seq.data() + (isPrivate ? 1 : 0),
                              seq.size() - 1 - (isPrivate ? 1 : 0));
  const bool intermediate = body.find_first_of(" !\"#$%&'()*+,-./") != std::string_view::npos;
  const std::vector<int> p = Parameters(body);
  bool understood = false;
  if (isPrivate) {
    understood = PrivateMode(d, p, final) || seq[0] == '>' || seq[0] == '=';
  } else if (intermediate) {
    understood = final == 'q';  // cursor shape
  } else if (final == 'm') {
    understood = SelectGraphicRendition(d.screen.pen, p);
  } else if (final == 's' || final == 'u') {
    if (final == 's') d.saved = d.screen;
    // Takes back the position alone; ESC 8 restores the pen as well.
    if (final == 'u') MoveTo(d.screen, d.saved.row, d.saved.column);
    understood = true;
  } else if (final == 'h' || final == 'l') {
    // Of the modes only insert (4) changes what writing does; the others show nothing.
    for (const int mode : p) {
      if (mode == 4) d.insertMode = final == 'h';
    }
    understood = true;
  } else if (final == 't' || final == 'n' || final == 'c') {
    understood = true;  // window operations and reports: nothing on the screen
  } else {
    // CursorMove returns false without touching the screen for a final it does not know, and only
    // then is EditScreen asked.
    understood = CursorMove(d.screen, p, final) || EditScreen(d, p, final);
  }
  if (!understood) d.notUnderstood.push_back("\\e[" + seq);
}

void EscapeFinal(StreamDecoder& d, unsigned char byte) {
  Screen& s = d.screen;
  // Set first, so that a case ends the sequence by simply returning; those that open a longer one
  // set their own state after it.
  d.state = Ground;
  switch (byte) {
    case '[':
      d.sequence.clear();
      d.state = Csi;
      return;
    case ']':
    case 'P':
    case '_':
    case '^':
    case 'X':
      d.state = PassString;
      return;
    case '(':
    case ')':
    case '*':
    case '+':
      // The designator is kept because the next byte names the set, and Take must know then
      // whether it was meant for G0.
      d.sequence.assign(1, static_cast<char>(byte));
      d.state = EscapeCharset;
      return;
    case '7':
      d.saved = s;
      return;
    case '8':
      s.row = d.saved.row;
      s.column = d.saved.column;
      s.pen = d.saved.pen;
      s.wrapPending = false;
      return;
    case 'M':
      s.wrapPending = false;
      // Reverse line feed: at the region's top the text moves down and the cursor stays.
      if (s.row == d.scrollTop) {
        ScrollDown(d, d.scrollTop, 1);
      } else if (s.row > 0) {
        --s.row;
      }
      return;
    case 'D':
      LineFeed(d);
      return;
    case 'E':
      s.column = 0;
      LineFeed(d);
      return;
    case 'c':
      d = NewDecoder(s.columns, s.rows);
      return;
    case '=':
    case '>':
    case '\\':
      return;
    default:
      d.notUnderstood.push_back(std::string("\\e") + static_cast<char>(byte));
      return;
  }
}

void PutUtf8(StreamDecoder& d, unsigned char byte) {
  if (d.utf8Left > 0 && (byte & 0xc0) == 0x80) {
    // Each continuation byte adds six bits: E2 94 80 gives 0x2, then 0x94, then 0x2500, which is
    // '─'.
    d.codePoint = d.codePoint << 6 | (byte & 0x3f);
    if (--d.utf8Left == 0) Put(d, d.codePoint);
    return;
  }
  // The replacement character stands for the broken sequence, and the byte that broke it is then
  // handled as a fresh start.
  if (d.utf8Left > 0) Put(d, U'\uFFFD');  // a sequence cut short
  d.utf8Left = 0;
  if (byte < 0x80) {
    Put(d, byte);
  } else if ((byte & 0xe0) == 0xc0) {
    d.codePoint = byte & 0x1f;
    d.utf8Left = 1;
  } else if ((byte & 0xf0) == 0xe0) {
    d.codePoint = byte & 0x0f;
    d.utf8Left = 2;
  } else if ((byte & 0xf8) == 0xf0) {
    d.codePoint = byte & 0x07;
    d.utf8Left = 3;
  } else {
    Put(d, U'\uFFFD');
  }
}

void Take(StreamDecoder& d, unsigned char byte) {
  switch (d.state) {
    case Escape:
      EscapeFinal(d, byte);
      return;
    case EscapeCharset:
      // Only a designation of G0 switches line graphics: '0' turns them on and any other set turns
      // them off.
      if (d.sequence[0] == '(') d.lineGraphics = byte == '0';
      d.state = Ground;
      return;
    case Csi:
      d.sequence.push_back(static_cast<char>(byte));
      // Bytes from 0x40 to 0x7e end a CSI sequence; those before are only collected.
      if (byte >= 0x40 && byte <= 0x7e) {
        d.state = Ground;
        ControlSequence(d);
      }
      return;
    case PassString:
      if (byte == 0x07) d.state = Ground;
      if (byte == 0x1b) d.state = PassStringEscape;
      return;
    case PassStringEscape:
      d.state = byte == '\\' ? Ground : PassString;
      return;
    default:
      break;
  }
  if (byte == 0x1b) {
    // An escape drops an unfinished character without a replacement mark.
    d.utf8Left = 0;
    d.state = Escape;
  } else if (byte < 0x20 || byte == 0x7f) {
    Control(d, byte);
  } else {
    PutUtf8(d, byte);
  }
}

}  // namespace

StreamDecoder NewDecoder(int columns, int rows) {
  StreamDecoder decoder;
  decoder.screen = BlankScreen(columns, rows);
  // Gives a restore that comes before any save a cursor and a pen to take: those of the blank
  // screen.
  decoder.saved = decoder.screen;
  return decoder;
}

void Decode(StreamDecoder& decoder, std::string_view bytes) {
  for (const char byte : bytes) Take(decoder, static_cast<unsigned char>(byte));
}

}  // namespace frames
