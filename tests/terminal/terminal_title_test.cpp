// The title sequences chosen for a terminal: the entry's own where they make a title, the xterm
// sequence for the families that take it, nothing for the rest (a console, a plain vt100).
#include "console/terminal/terminal_title.h"

#include <gtest/gtest.h>

namespace {

struct TitleCase {
  const char* term;
  const char* tsl;
  const char* fsl;
  const char* bytes;  // the title "gorvane (sound off)" as sent; empty for none
};

TEST(TerminalTitle, IsSetOnlyWhereTheTerminalTakesATitle) {
  const TitleCase cases[] = {
      {"tmux-256color", "\x1B]0;", "\a", "\x1B]0;gorvane (sound off)\a"},
      {"xterm-256color", "", "", "\x1B]2;gorvane (sound off)\a"},
      {"xterm", "", "", "\x1B]2;gorvane (sound off)\a"},
      {"screen", "", "", "\x1B]2;gorvane (sound off)\a"},
      {"rxvt-unicode", "", "", "\x1B]2;gorvane (sound off)\a"},
      // A status line that is no title: neither it nor a guess.
      {"h19", "\x1Bj\x1Bx5\x1BY8%p1%' '%+%c", "\x1Bk\x1By5", ""},
      {"linux", "", "", ""},
      {"vt100", "", "", ""},
      {"", "", "", ""},
  };
  for (const TitleCase& c : cases) {
    const TitleSequences sequences = TitleSequencesFor(c.term, c.tsl, c.fsl);
    EXPECT_EQ(TitleBytes(sequences, "gorvane (sound off)"), c.bytes) << c.term;
    EXPECT_EQ(sequences.restore.empty(), sequences.open.empty()) << c.term;
  }
}

TEST(TerminalTitle, LeavesControlCharactersOut) {
  const TitleSequences sequences = TitleSequencesFor("xterm", "", "");
  EXPECT_EQ(TitleBytes(sequences, "a\a\x1B]2;b\x7F\n"), "\x1B]2;a]2;b\a");
}

}  // namespace
