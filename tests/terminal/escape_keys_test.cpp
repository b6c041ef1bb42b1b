// Escape sequences that ncurses passed on as ESC and characters: the keys they stand for, the
// sequences swallowed whole, and a lone ESC still the Esc key.
#include "console/terminal/escape_keys.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Ext(int scanCode) { return std::string(1, '\0') + static_cast<char>(scanCode); }

std::u32string Wide(std::string_view ascii) { return {ascii.begin(), ascii.end()}; }

struct SequenceCase {
  const char* sequence;  // after the ESC
  std::string text;      // the key text; empty: swallowed
};

const SequenceCase Sequences[] = {
    {"[1~", Ext(71)},
    {"[7~", Ext(71)},
    {"[H", Ext(71)},
    {"OH", Ext(71)},
    {"Ow", Ext(71)},
    {"[4~", Ext(79)},
    {"[8~", Ext(79)},
    {"[F", Ext(79)},
    {"OF", Ext(79)},
    {"Oq", Ext(79)},
    {"[5~", Ext(73)},
    {"Oy", Ext(73)},
    {"[6~", Ext(81)},
    {"Os", Ext(81)},
    {"[2~", Ext(82)},
    {"Op", Ext(82)},
    {"[3~", Ext(83)},
    {"On", Ext(83)},
    {"[A", Ext(72)},
    {"OA", Ext(72)},
    {"Ox", Ext(72)},
    {"[B", Ext(80)},
    {"OB", Ext(80)},
    {"Or", Ext(80)},
    {"[C", Ext(77)},
    {"OC", Ext(77)},
    {"Ov", Ext(77)},
    {"[D", Ext(75)},
    {"OD", Ext(75)},
    {"Ot", Ext(75)},
    {"[E", Ext(76)},
    {"[G", Ext(76)},
    {"OE", Ext(76)},
    {"Ou", Ext(76)},
    {"[Z", Ext(15)},
    {"OM", "\r"},
    {"Oj", "*"},
    {"Ok", "+"},
    {"Om", "-"},
    {"Oo", "/"},
    {"OQ", Ext(60)},
    {"OS", Ext(62)},
    {"[12~", Ext(60)},
    {"[15~", Ext(63)},
    {"[17~", Ext(64)},
    {"[21~", Ext(68)},
    {"[24~", Ext(134)},
    {"[[B", Ext(60)},
    {"[[E", Ext(63)},
    // Complete but of no key: gone without a trace.
    {"[99~", ""},
    {"[1;5A", ""},
    {"[1;2H", ""},
    {"[?1;2c", ""},
    {"[200~", ""},
    {"[ q", ""},

    {"Oz", ""},
    {"O~", ""},
    {"[[Z", ""},
};

TEST(EscapeKeys, CompleteSequencesGiveTheirKeyOrNothing) {
  for (const SequenceCase& c : Sequences) {
    const std::u32string sequence = Wide(c.sequence);
    const EscapeMatch match = MatchEscapeSequence(sequence);
    EXPECT_TRUE(match.complete) << c.sequence;
    EXPECT_EQ(match.used, sequence.size()) << c.sequence;
    EXPECT_EQ(match.key.action, c.text.empty() ? KeyAction::Ignore : KeyAction::Key) << c.sequence;
    EXPECT_EQ(match.key.text, c.text) << c.sequence;
  }
}

// The host reads one character at a time and asks again: no sequence may end early.
TEST(EscapeKeys, EveryBeginningOfASequenceWaitsForMore) {
  for (const SequenceCase& c : Sequences) {
    const std::u32string sequence = Wide(c.sequence);
    for (std::size_t length = 0; length < sequence.size(); ++length) {
      EXPECT_FALSE(MatchEscapeSequence(sequence.substr(0, length)).complete)
          << c.sequence << " cut to " << length;
    }
  }
}

TEST(EscapeKeys, F9KeepsItsMuteSwitchAndF1ItsPause) {
  EXPECT_EQ(MatchEscapeSequence(U"[20~").key.action, KeyAction::ToggleMute);
  for (const char32_t* f1 : {U"OP", U"[11~", U"[[A"}) {
    EXPECT_EQ(MatchEscapeSequence(f1).key.action, KeyAction::Pause);
  }
}

struct BreakCase {
  const char* name;
  std::u32string afterEscape;
  std::size_t used;
  std::string text;
};

// A character that cannot go on: the part before it is taken (the Esc key when that is
// nothing), and the character is left to be read as a key of its own.
TEST(EscapeKeys, ACharacterThatCannotContinueIsLeftOver) {
  const BreakCase cases[] = {
      {"a letter", U"x", 0, "\x1b"},
      {"a second ESC", U"\x1b", 0, "\x1b"},
      {"a digit", U"1", 0, "\x1b"},
      {"Enter", U"\r", 0, "\x1b"},
      {"a letter beyond ASCII", U"\u00e9", 0, "\x1b"},
      {"ESC inside CSI", U"[\x1b", 1, ""},
      {"Enter after a parameter", U"[1\r", 2, ""},
      {"DEL after parameters", U"[1;\x7f", 3, ""},
      {"a letter beyond ASCII in CSI", U"[\u00e9", 1, ""},
      {"ESC after SS3", U"O\x1b", 1, ""},
      {"Enter after SS3", U"O\r", 1, ""},
      {"ESC after the console's [[", U"[[\x1b", 2, ""},
  };
  for (const BreakCase& c : cases) {
    const EscapeMatch match = MatchEscapeSequence(c.afterEscape);
    EXPECT_TRUE(match.complete) << c.name;
    EXPECT_EQ(match.used, c.used) << c.name;
    EXPECT_EQ(match.key.text, c.text) << c.name;
    EXPECT_EQ(match.key.action, c.text.empty() ? KeyAction::Ignore : KeyAction::Key) << c.name;
  }
}

TEST(EscapeKeys, AnEndlessParameterRunIsDroppedAtALimit) {
  std::u32string run = U"[";
  while (!MatchEscapeSequence(run).complete) {
    ASSERT_LT(run.size(), 64u) << "the run never ended";
    run.push_back(U'1');
  }
  EXPECT_GE(run.size(), 16u);
  const EscapeMatch match = MatchEscapeSequence(run);
  EXPECT_EQ(match.used, run.size());
  EXPECT_EQ(match.key.action, KeyAction::Ignore);
}

TEST(EscapeKeys, NothingMoreAfterALoneEscIsTheEscKey) {
  const DecodedKey lone = UnfinishedEscape(U"");
  EXPECT_EQ(lone.action, KeyAction::Key);
  EXPECT_EQ(lone.text, "\x1b");
  for (const char* cut : {"[", "[1", "[1;", "O", "[["}) {
    EXPECT_EQ(UnfinishedEscape(Wide(cut)).action, KeyAction::Ignore) << cut;
  }
}

}  // namespace
