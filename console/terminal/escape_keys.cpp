// Escape sequences to keys: the VT100 / VT220 / xterm / Linux console forms of the cursor and
// editing keys and the application keypad, whatever terminfo says; any other complete CSI or SS3
// sequence is swallowed whole, so that its ESC never reads as the Esc key.
#include "console/terminal/escape_keys.h"

#include <curses.h>

#include <algorithm>
#include <string>

namespace {

constexpr char32_t Escape = 27;
// Longer than any key sends; a run this long is noise and is dropped.
constexpr std::size_t LongestSequence = 24;

constexpr EscapeSequenceKey Known[] = {
    // Cursor keys, normal and application mode, and the VT220 editing keys.
    {"[A", KEY_UP},
    {"[B", KEY_DOWN},
    {"[C", KEY_RIGHT},
    {"[D", KEY_LEFT},
    {"[E", KEY_B2},
    {"[G", KEY_B2},
    {"[H", KEY_HOME},
    {"[F", KEY_END},
    {"[Z", KEY_BTAB},
    {"[1~", KEY_HOME},
    {"[7~", KEY_HOME},
    {"[2~", KEY_IC},
    {"[3~", KEY_DC},
    {"[4~", KEY_END},
    {"[8~", KEY_END},
    {"[5~", KEY_PPAGE},
    {"[6~", KEY_NPAGE},
    {"OA", KEY_UP},
    {"OB", KEY_DOWN},
    {"OC", KEY_RIGHT},
    {"OD", KEY_LEFT},
    {"OE", KEY_B2},
    {"OH", KEY_HOME},
    {"OF", KEY_END},
    // The application keypad, read as the number pad without Num Lock.
    {"Ow", KEY_A1},
    {"Ox", KEY_UP},
    {"Oy", KEY_A3},
    {"Ot", KEY_LEFT},
    {"Ou", KEY_B2},
    {"Ov", KEY_RIGHT},
    {"Oq", KEY_C1},
    {"Or", KEY_DOWN},
    {"Os", KEY_C3},
    {"Op", KEY_IC},
    {"On", KEY_DC},
    {"OM", KEY_ENTER},
    {"Oj", '*', false},
    {"Ok", '+', false},
    {"Ol", ',', false},
    {"Om", '-', false},
    {"Oo", '/', false},
    {"OX", '=', false},
    // Function keys: VT100, VT220 and the Linux console.
    {"OP", KEY_F(1)},
    {"OQ", KEY_F(2)},
    {"OR", KEY_F(3)},
    {"OS", KEY_F(4)},
    {"[11~", KEY_F(1)},
    {"[12~", KEY_F(2)},
    {"[13~", KEY_F(3)},
    {"[14~", KEY_F(4)},
    {"[15~", KEY_F(5)},
    {"[17~", KEY_F(6)},
    {"[18~", KEY_F(7)},
    {"[19~", KEY_F(8)},
    {"[20~", KEY_F(9)},
    {"[21~", KEY_F(10)},
    {"[23~", KEY_F(11)},
    {"[24~", KEY_F(12)},
    {"[[A", KEY_F(1)},
    {"[[B", KEY_F(2)},
    {"[[C", KEY_F(3)},
    {"[[D", KEY_F(4)},
    {"[[E", KEY_F(5)},
};

bool Same(std::string_view known, std::u32string_view read) {
  return std::equal(known.begin(), known.end(), read.begin(), read.end(),
                    [](char a, char32_t b) { return static_cast<char32_t>(a) == b; });
}

DecodedKey KeyOf(std::u32string_view sequence) {
  for (const EscapeSequenceKey& known : Known) {
    if (Same(known.sequence, sequence)) return DecodeKey(known.isFunctionKey, known.key, false);
  }
  return {};
}

EscapeMatch Complete(std::u32string_view afterEscape, std::size_t used) {
  return {true, used, KeyOf(afterEscape.substr(0, used))};
}

bool Printable(char32_t c) { return c >= 0x20 && c <= 0x7E; }

// ESC [ parameters (0x30-0x3F), intermediates (0x20-0x2F), one final byte (0x40-0x7E). The
// Linux console's function keys add one letter after a second '['.
EscapeMatch MatchCsi(std::u32string_view afterEscape) {
  if (afterEscape.size() >= 2 && afterEscape[1] == '[') {
    if (afterEscape.size() == 2) return {};
    return Complete(afterEscape, Printable(afterEscape[2]) ? 3 : 2);
  }
  for (std::size_t at = 1; at < afterEscape.size(); ++at) {
    const char32_t c = afterEscape[at];
    if (c >= 0x40 && c <= 0x7E) return Complete(afterEscape, at + 1);
    // Anything else breaks the sequence off; that character is a key of its own.
    if (c < 0x20 || c > 0x3F) return Complete(afterEscape, at);
  }
  if (afterEscape.size() >= LongestSequence) return Complete(afterEscape, afterEscape.size());
  return {};
}

// ESC O and one character.
EscapeMatch MatchSs3(std::u32string_view afterEscape) {
  if (afterEscape.size() < 2) return {};
  return Complete(afterEscape, Printable(afterEscape[1]) ? 2 : 1);
}

}  // namespace

std::span<const EscapeSequenceKey> KnownEscapeSequences() { return Known; }

EscapeMatch MatchEscapeSequence(std::u32string_view afterEscape) {
  if (afterEscape.empty()) return {};
  if (afterEscape[0] == '[') return MatchCsi(afterEscape);
  if (afterEscape[0] == 'O') return MatchSs3(afterEscape);
  return {true, 0, DecodeKey(false, Escape, false)};
}

DecodedKey UnfinishedEscape(std::u32string_view afterEscape) {
  if (afterEscape.empty()) return DecodeKey(false, Escape, false);
  return {};
}

void BindKnownEscapeSequences() {
  for (const EscapeSequenceKey& known : KnownEscapeSequences()) {
    const std::string sequence = "\033" + std::string(known.sequence);
    define_key(sequence.c_str(), known.isFunctionKey ? static_cast<int>(known.key) : 0);
  }
}
