// Templates of PrintFormatted: digit positions, commas, decimals, signs, text fields, overflow,
// template reuse and trailing literals, with every template the two games use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "tests/support/headless_console.h"

namespace {

struct TemplateCase {
  const char* formatTemplate;
  std::vector<FormatValue> values;
  std::string expected;
};

const TemplateCase kTemplateCases[] = {
    // The worked examples.
    {"#,###", {2000}, "2,000"},
    {"#,###", {56}, "   56"},
    {"#,###", {99999}, "%99,999"},
    {"####-", {-37}, "  37-"},
    {"####-", {37}, "  37 "},
    {"[##.###]", {0.25}, "[ 0.250]"},
    {"[##.###]", {0.4f}, "[ 0.400]"},
    {"#", {2.5}, "3"},
    // Halves go away from zero, in both directions and at every decimal.
    {"##", {0.5}, " 1"},
    {"##", {1.5}, " 2"},
    {"##", {2.5}, " 3"},
    {"##", {-2.5}, "-3"},
    {"#.##", {0.125}, "0.13"},
    {"#.##", {2.675}, "2.68"},
    {"#.##", {2.675f}, "2.68"},
    {"##", {2.4999}, " 2"},
    // Signs: a leading minus needs a position; a trailing sign does not.
    {"#", {-1}, "%-1"},
    {"##", {-1}, "-1"},
    {"#-", {-1}, "1-"},
    {"##", {-0.4}, " 0"},  // rounds to zero: no sign
    {"####-", {0}, "   0 "},
    // A zero integer part shows as 0 only when a position is free.
    {"##.##", {-0.25}, "-0.25"},
    {"#.##", {-0.25}, "-.25"},
    {"#.##", {0.25}, "0.25"},
    {".##", {0.25}, ".25"},
    {"#", {0}, "0"},
    {"#", {0.4}, "0"},
    // Overflow: the whole number behind a %, decimals and sign kept.
    {"##", {100}, "%100"},
    {".##", {1.5}, "%1.50"},
    {"#.##", {9.996}, "%10.00"},
    {"##,###", {100000}, "%100,000"},
    {"#####", {1e10}, "%10000000000"},
    {"##-", {-12345}, "%12345-"},
    // Whole numbers print their own digits, not the zeros that end their shortest form.
    {"#", {123456792.0f}, "%123456792"},
    {"#", {1073741824.0f}, "%1073741824"},
    {"#", {-2147483648.0f}, "%-2147483648"},
    {"#,###.#", {987654336.0f}, "%987,654,336.0"},
    {"##-", {-4294967296.0f}, "%4294967296-"},
    {"#", {3.40282347e38f}, "%340282346638528859811704183484516925440"},  // the largest
    {"#", {1e23}, "%99999999999999991611392"},
    // Commas count as positions and group every three integer digits.
    {"#,###,###", {1234567}, "1,234,567"},
    {"#,###,###", {1234}, "    1,234"},
    {"##,###", {999}, "   999"},
    {"#,###.##", {1234.5}, "1,234.50"},
    {"#,###", {1234.5}, "1,235"},
    {"#,", {5}, "5,"},  // a comma after the digits is a literal
    // Text fields: as wide as the backslashes and blanks, left-aligned, cut or padded.
    {"\\   \\", {"abc"}, "abc  "},
    {"\\   \\", {"abcdefg"}, "abcde"},
    {"\\\\", {"xyz"}, "xy"},
    {"[\\ \\]", {""}, "[   ]"},
    {"a\\b", {}, "a\\b"},  // a lone backslash is a literal
    // Literals, reuse of the template, and the literals after the last value.
    {"(#)", {5}, "(5)"},
    {"(#)", {1, 2, 3}, "(1)(2)(3)"},
    {"A#B", {1, 2}, "A1BA2B"},
    {"#, ", {1, 2}, "1, 2, "},
    {"# and # end", {1}, "1 and "},
    {"# and # end", {1, 2}, "1 and 2 end"},
    {"# and # end", {1, 2, 3}, "1 and 2 end3 and "},
    {"Score: #,###", {}, "Score: "},
    {"no fields here", {}, "no fields here"},
    {"$*+^!&_", {}, "$*+^!&_"},
    // The arena game's templates.
    {" ENERGY: #,###-", {2000}, " ENERGY: 2,000 "},
    {" ENERGY: #,###-", {-150}, " ENERGY:   150-"},
    {" ENERGY: #,###-", {12000}, " ENERGY: %12,000 "},
    {" Energy: ####-   COMBAT    Alien: ####-",
     {1500, -20},
     " Energy: 1500    COMBAT    Alien:   20-"},
    {" <B>arbs: ##  <T>raps: ##  <G>rids: ##",
     {3, 12, 0},
     " <B>arbs:  3  <T>raps: 12  <G>rids:  0"},
    {" Score: ##,###", {12345}, " Score: 12,345"},
    {" Score: ##,###", {50}, " Score:     50"},
    {"[ Top Score: ##,### ]", {2500}, "[ Top Score:  2,500 ]"},
    {"#,###", {0}, "    0"},
    {"##,###", {-5}, "    -5"},
    {"#,###-", {-2000}, "2,000-"},
    {"##", {7}, " 7"},
    {"#", {4}, "4"},
    {"[##.###]", {0.15f}, "[ 0.150]"},
    {"[##.###]", {12.5}, "[12.500]"},
    // The marble game's templates.
    {"(#)  \\              \\", {1, "Alice"}, "(1)  Alice           "},
    {"Score: #,###  \\             \\", {1500, "Whoops"}, "Score: 1,500  Whoops         "},
    {"\\             \\  Score: #,###   Marbles: #   \\     \\",
     {"Bob", 120, 3, "07MAR05"},
     "Bob              Score:   120   Marbles: 3   07MAR05"},
    {"\\             \\  Score: #,###   Marbles: #   \\     \\",
     {"A name longer than fifteen", 12000, 4, "23DEC26"},
     "A name longer t  Score: %12,000   Marbles: 4   23DEC26"},
    {"\\             \\  Score: #,###   Marbles: #   \\     \\",
     {"", 0, 0, ""},
     "                 Score:     0   Marbles: 0          "},
    {"Best Current Score:  #,###", {0}, "Best Current Score:      0"},
    {"Best Current Score:  #,###", {285}, "Best Current Score:    285"},
};

TEST(FormatText, ShapesEveryValueByItsTemplate) {
  HeadlessConsole console;
  for (const TemplateCase& c : kTemplateCases) {
    EXPECT_EQ(FormatText(c.formatTemplate, c.values), c.expected)
        << "template \"" << c.formatTemplate << "\"";
  }
}

TEST(PrintFormatted, WritesAtTheCursorAndEndsTheLineWhenAsked) {
  HeadlessConsole console;
  SetTextWidth(40);
  MoveCursor(24, 1);
  ASSERT_EQ(PrintFormatted(" ENERGY: #,###-", {2000}), Status::Ok);
  EXPECT_EQ(console.Row(24).substr(0, 16), " ENERGY: 2,000  ");
  EXPECT_EQ(CursorColumn(), 16);
  MoveCursor(3, 5);
  ASSERT_EQ(PrintFormatted("(#)", {7}, LineEnd::Yes), Status::Ok);
  EXPECT_EQ(console.Row(3).substr(0, 8), "    (7) ");
  EXPECT_EQ(CursorRow(), 4);
  EXPECT_EQ(CursorColumn(), 1);
}

TEST(PrintFormatted, RefusesValuesThatDoNotSuitTheTemplate) {
  HeadlessConsole console;
  SetErrorTrap(true);
  EXPECT_EQ(PrintFormatted("#", {"a text"}), Status::TypeMismatch);
  EXPECT_EQ(PrintFormatted("\\ \\", {5}), Status::TypeMismatch);
  EXPECT_EQ(PrintFormatted("no fields", {5}), Status::IllegalFunctionCall);
  EXPECT_EQ(console.Row(1).substr(0, 10), std::string(10, ' ')) << "nothing is written";
  SetErrorTrap(false);
}

TEST(PrintFormatted, AMismatchWithoutTrappingStopsTheProgram) {
  EXPECT_EXIT(
      {
        HeadlessConsole console;
        PrintFormatted("##", {"text"});
      },
      ::testing::ExitedWithCode(1), "Type mismatch");
}

}  // namespace
