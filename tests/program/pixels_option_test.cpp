// --pixels: each choice as given, a default of auto, and a refusal of anything else.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program/command_line.h"

namespace {

// Taking the words by value gives writable strings that outlive the call, since argv holds
// pointers into them rather than copies.
bool Parse(std::vector<std::string> words, CommandLine& line, std::string& error) {
  // The name fills argv[0], and goes in before any pointer is taken because inserting moves the
  // strings.
  words.insert(words.begin(), "pelloran");
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  // A null ends argv as it does for main; the count passed leaves it out.
  argv.push_back(nullptr);
  return ParseCommandLine(static_cast<int>(words.size()), argv.data(), line, error);
}

TEST(PixelsOption, EachChoiceIsTakenAsGiven) {
  const std::pair<const char*, PixelChoice> choices[] = {{"auto", PixelChoice::Auto},
                                                         {"sixel", PixelChoice::Sixel},
                                                         {"kitty", PixelChoice::Kitty},
                                                         {"off", PixelChoice::Off}};
  for (const auto& [word, choice] : choices) {
    // Both spellings must agree: for sixel, the two words "--pixels" "sixel" and the single word
    // "--pixels=sixel".
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{"--pixels", word}, {std::string("--pixels=") + word}}) {
      CommandLine line;
      std::string error;
      ASSERT_TRUE(Parse(words, line, error)) << error;
      EXPECT_EQ(line.frontEnd.pixels, choice) << word;
    }
  }
  // With no --pixels among the words, the choice must come out as Auto.
  CommandLine line;
  std::string error;
  ASSERT_TRUE(Parse({"--terminal"}, line, error));
  EXPECT_EQ(line.frontEnd.pixels, PixelChoice::Auto);
}

TEST(PixelsOption, AnyOtherWordIsRefusedWithTheChoices) {
  // Matching is exact: a capital letter or two valid choices joined by a comma is refused.
  for (const char* word : {"Sixel", "yes", "", "kitty,sixel"}) {
    CommandLine line;
    std::string error;
    EXPECT_FALSE(Parse({"--pixels", word}, line, error)) << word;
    EXPECT_EQ(error, "--pixels takes auto, sixel, kitty or off") << word;
  }
}

}  // namespace
