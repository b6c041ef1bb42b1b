// What the terminal says it can show: one question at start-up (kitty's graphics query,
// XTSMGRAPHICS for the largest sixel picture, the cell size, primary device attributes) and
// the choice of how the graphics screen is drawn from its answers.
#pragma once

#include <string>
#include <string_view>

#include "console/host_support/front_end.h"

enum class PixelProtocol { None, Sixel, Kitty };  // what the board is drawn with

struct TerminalAnswers {
  bool attributes = false;  // primary device attributes came back: every answer before it is in
  bool sixel = false;       // the attributes name sixel graphics (4)
  bool kitty = false;       // kitty's graphics query was answered OK
  int cellWidth = 0;        // pixels of a cell, 0 when not said
  int cellHeight = 0;
  int largestWidth = 0;  // the largest sixel picture, 0 when not said
  int largestHeight = 0;
};

// The question, sent in one write; every terminal answers its last part.
std::string TerminalQuestion();

// Reads the answers out of `bytes` (in any order, with anything else between them); a
// malformed answer is passed over.
TerminalAnswers ReadAnswers(std::string_view bytes);

// Whether `bytes` holds the complete answer to the device attributes, the last one asked.
bool AnswersComplete(std::string_view bytes);

// Whether the program runs inside tmux or screen (by their variables or their TERM names),
// which pass no pictures through.
bool InsideMultiplexer(const char* tmux, const char* sty, const char* term);

// The protocol for `choice`: Auto takes kitty's where it answered, then sixel; a forced one is
// taken as asked. Off, a multiplexer under Auto, or no answer: None.
PixelProtocol ChooseProtocol(PixelChoice choice, const TerminalAnswers& answers, bool multiplexer);

// Asks the terminal on `in` and `out` (a terminal, its settings saved by the caller) and waits
// up to `timeout_s` for the answers; `answered` is false when they did not all come in time.
TerminalAnswers AskTerminal(int in, int out, double timeout_s, bool& answered);

// The name of a protocol as --pixels spells it.
std::string_view ProtocolName(PixelProtocol protocol);
