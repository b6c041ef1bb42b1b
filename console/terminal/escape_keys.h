// Keys that arrive as escape sequences ncurses did not recognise: the terminal's entry may
// describe another terminal than the one in use (TERM=xterm-256color inside tmux or PuTTY), and
// ncurses then hands the sequence over as ESC and plain characters.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "console/terminal/key_decode.h"

struct EscapeSequenceKey {
  std::string_view sequence;  // after the ESC
  unsigned key;               // an ncurses key code, or a character
  bool isFunctionKey = true;
};

// The sequences of the usual terminals and what they stand for, so that the host can also bind
// them in ncurses: some terminal entries give them names of their own (xterm's keypad 8 is
// "ka2") that ncurses reports as codes of no key.
std::span<const EscapeSequenceKey> KnownEscapeSequences();

// Teaches the current ncurses screen those sequences, whatever its terminal entry says, so that
// it decodes them itself. Those that stand for a character are unbound instead: they come
// through as ESC and characters and are decoded on reading.
void BindKnownEscapeSequences();

// What the characters read after an ESC amount to.
struct EscapeMatch {
  bool complete = false;  // false: they begin a sequence that is not finished yet
  std::size_t used = 0;   // how many of them it took; any after that are keys of their own
  DecodedKey key;         // Ignore for a sequence of no key we know, never the Esc key for one
};

// `afterEscape` is everything read since the ESC. A character that cannot start a sequence
// leaves the ESC alone, as the Esc key (`used` 0).
EscapeMatch MatchEscapeSequence(std::u32string_view afterEscape);

// The key when nothing more arrives: a lone ESC is the Esc key, a sequence cut short is dropped.
DecodedKey UnfinishedEscape(std::u32string_view afterEscape);
