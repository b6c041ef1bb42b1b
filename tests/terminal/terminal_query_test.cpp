// The start-up question's answers as the terminals gave them (recorded under Xvfb on Debian 12,
// foot in weston, each terminal with its own defaults) and the protocol chosen from them.
#include "console/terminal/terminal_query.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct RecordedTerminal {
  const char* name;
  std::string answers;
  PixelProtocol chosen;
  int cellWidth;  // 0: not said
  int cellHeight;
  int largestWidth;  // 0: not said
  int largestHeight;
};

const RecordedTerminal Recorded[] = {
    // xterm 379 in its default vt420 profile: no sixel, and an error for the geometry.
    {"xterm", "\033[?2;3S\033[?64;1;2;6;9;15;16;17;18;21;22;28c", PixelProtocol::None, 0, 0, 0, 0},
    {"xterm -ti vt340", "\033[?2;0;1000;1000S\033[?63;1;2;4;6;9;15;16;22;28c", PixelProtocol::Sixel,
     0, 0, 1000, 1000},
    {"kitty 0.26", "\033_Gi=31;OK\033\\\033[6;20;9t\033[?62;c", PixelProtocol::Kitty, 9, 20, 0, 0},
    // mlterm 3.9 answers the geometry question with an item of its own: passed over.
    {"mlterm 3.9", "\033[?1;3;0S\033[6;22;10t\033[?63;1;2;3;4;6;7;15;18;22;29c",
     PixelProtocol::Sixel, 10, 22, 0, 0},
    // konsole 22.12 offers both: kitty's protocol is taken.
    {"konsole 22.12", "\033_Gi=31;OK\033\\\033[?2;0;16384;16384S\033[6;18;8t\033[?62;1;4c",
     PixelProtocol::Kitty, 8, 18, 16384, 16384},
    // foot 1.13, in weston.
    {"foot 1.13", "\033[?2;0;10000;10000S\033[6;16;7t\033[?62;4;22c", PixelProtocol::Sixel, 7, 16,
     10000, 10000},
    // tmux 3.3a answers the device attributes only.
    {"tmux 3.3a", "\033[?1;2c", PixelProtocol::None, 0, 0, 0, 0},
};

TEST(TerminalQuery, RecordedAnswersChooseTheProtocolAndSizes) {
  for (const RecordedTerminal& terminal : Recorded) {
    const TerminalAnswers answers = ReadAnswers(terminal.answers);
    EXPECT_TRUE(answers.attributes) << terminal.name;
    EXPECT_TRUE(AnswersComplete(terminal.answers)) << terminal.name;
    EXPECT_EQ(ChooseProtocol(PixelChoice::Auto, answers, false), terminal.chosen) << terminal.name;
    EXPECT_EQ(answers.cellWidth, terminal.cellWidth) << terminal.name;
    EXPECT_EQ(answers.cellHeight, terminal.cellHeight) << terminal.name;
    EXPECT_EQ(answers.largestWidth, terminal.largestWidth) << terminal.name;
    EXPECT_EQ(answers.largestHeight, terminal.largestHeight) << terminal.name;
    // Inside a multiplexer auto draws symbols, whatever the answers; a choice is taken as made.
    EXPECT_EQ(ChooseProtocol(PixelChoice::Auto, answers, true), PixelProtocol::None);
    EXPECT_EQ(ChooseProtocol(PixelChoice::Off, answers, false), PixelProtocol::None);
    EXPECT_EQ(ChooseProtocol(PixelChoice::Sixel, answers, true), PixelProtocol::Sixel);
    EXPECT_EQ(ChooseProtocol(PixelChoice::Kitty, answers, false), PixelProtocol::Kitty);
  }
}

TEST(TerminalQuery, AnswersAreCompleteOnlyWithTheDeviceAttributesWhole) {
  const std::string whole = Recorded[1].answers;
  for (std::size_t cut = 0; cut < whole.size(); ++cut) {
    EXPECT_FALSE(AnswersComplete(whole.substr(0, cut))) << cut;
  }
}

TEST(TerminalQuery, KeysTypedBetweenTheAnswersDoNotChangeThem) {
  const TerminalAnswers answers = ReadAnswers("ab\033_Gi=31;OK\033\\x\033[6;20;9t\033\033[?62;c q");
  EXPECT_TRUE(answers.kitty);
  EXPECT_EQ(answers.cellWidth, 9);
  EXPECT_TRUE(answers.attributes);
}

TEST(TerminalQuery, OnlyAnOkForTheQueriedImageIsKitty) {
  const char* refusals[] = {
      "\033_Gi=31;ENOTSUPPORTED:no\033\\\033[?62;c",  // an error
      "\033_Gi=7;OK\033\\\033[?62;c",                 // another image
      "\033_Gi=31;OK\033[?62;c",                      // never ended
  };
  for (const char* answer : refusals) EXPECT_FALSE(ReadAnswers(answer).kitty) << answer;
}

TEST(TerminalQuery, SixelIsAnOfferNotTheTerminalsClass) {
  EXPECT_FALSE(ReadAnswers("\033[?4;6c").sixel);  // class 4, no sixel among the offers
  EXPECT_TRUE(ReadAnswers("\033[?62;4c").sixel);
  EXPECT_FALSE(ReadAnswers("\033[?62;44c").sixel);
  EXPECT_FALSE(ReadAnswers("\033[>62;4c").attributes);  // secondary attributes are no answer here
}

TEST(TerminalQuery, MultiplexersAreKnownByTheirVariablesAndTerminalNames) {
  struct Case {
    const char* tmux;
    const char* sty;
    const char* term;
    bool inside;
  };
  const Case cases[] = {
      {"/tmp/tmux-0/default,123,0", nullptr, "xterm-256color", true},
      {nullptr, "123.pts-1.host", "xterm", true},
      {nullptr, nullptr, "tmux-256color", true},
      {nullptr, nullptr, "screen.xterm-256color", true},
      {"", "", "xterm-kitty", false},
      {nullptr, nullptr, "xterm", false},
      {nullptr, nullptr, nullptr, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(InsideMultiplexer(c.tmux, c.sty, c.term), c.inside) << (c.term ? c.term : "-");
  }
}

TEST(TerminalQuery, TheQuestionEndsWithTheDeviceAttributes) {
  const std::string question = TerminalQuestion();
  EXPECT_TRUE(question.ends_with("\033[c"));
  EXPECT_NE(question.find("\033_Gi=31,"), std::string::npos);
  EXPECT_NE(question.find("\033[?2;4;0S"), std::string::npos);
  EXPECT_NE(question.find("\033[16t"), std::string::npos);
}

}  // namespace
