// Decodes a terminal byte stream, as a program writes it to its terminal, into the screen it
// leaves: UTF-8 text, the cursor moves and erasures, SGR colours (8, 16, 256 and direct) and
// attributes. Modes, titles and other strings are passed over; any other sequence is counted as
// not understood, so that a measurement can refuse a stream it cannot follow.
#pragma once

#include <string>
#include <string_view>

#include "bench/frames/terminal_screen.h"

namespace frames {

struct StreamDecoder {
  Screen screen;
  Screen saved;  // the cursor and pen of ESC 7 / CSI s
  int state = 0;
  std::string sequence;  // the escape sequence read so far
  char32_t codePoint = 0;
  int utf8Left = 0;
  char32_t lastCharacter = U' ';  // for REP
  bool lineGraphics = false;      // the DEC line-drawing set is in use
  bool insertMode = false;        // IRM: a character pushes the rest of its row right
  int scrollTop = 0;
  int scrollBottom = -1;  // -1: the last row
  std::vector<std::string> notUnderstood;
};

StreamDecoder NewDecoder(int columns, int rows);

void Decode(StreamDecoder& decoder, std::string_view bytes);

}  // namespace frames
