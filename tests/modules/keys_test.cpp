// The key-code convention and the two polls: what each key read leaves in the caller's four
// variables, and PollLastKey emptying the type-ahead.
#include "modules/keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/headless_console.h"

namespace {

// Checks how key reads fill the four variables a caller passes in, comparing them as one KeyValues
// before and after each call. Keys reach the polls in two ways: typed straight into the type-ahead
// of a HeadlessConsole, or named in a script given to its constructor. Typed keys are there for
// the first poll, while scripted ones are polled for in a loop until the code is no longer 0. Each
// test builds its own console, so no key or clock time carries over.
struct KeyValues {
  std::string text;
  std::int16_t code, letter, digit;
};

bool operator==(const KeyValues& a, const KeyValues& b) {
  return a.text == b.text && a.code == b.code && a.letter == b.letter && a.digit == b.digit;
}

// Prints the text as byte values, so a failed comparison shows control characters and codes above
// 127 legibly; the unsigned char step makes \x82 print as 130 instead of a negative number.
std::ostream& operator<<(std::ostream& out, const KeyValues& v) {
  out << "{text";
  for (const char c : v.text) out << " " << static_cast<int>(static_cast<unsigned char>(c));
  return out << ", code " << v.code << ", letter " << v.letter << ", digit " << v.digit << "}";
}

struct PollCase {
  const char* name;
  KeyValues before;  // the caller's variables going in
  std::string key;   // what the type-ahead holds ("" for nothing)
  KeyValues after;
};

// Codes 9, 13 and 26 leave the letter alone, while 27 and up replace it, with a to z folded to
// capitals: 122 - 32 = 90. A digit key stores its value, 55 - 48 = 7, and other keys leave the
// digit as it was. An extended key gives its scan code as the text and 255 + 72 = 327 as the code.
const PollCase kPollCases[] = {
    {"nothing waiting", {"q", 113, 81, 4}, "", {"", 0, 95, 0}},
    {"lower-case a", {"", 0, 95, 0}, "a", {"a", 97, 65, 0}},
    {"upper-case A", {"", 0, 95, 0}, "A", {"A", 65, 65, 0}},
    {"z folds", {"", 0, 95, 3}, "z", {"z", 122, 90, 3}},
    {"a digit", {"", 0, 95, 0}, "7", {"7", 55, 55, 7}},
    {"digit 0", {"", 0, 95, 9}, "0", {"0", 48, 48, 0}},
    {"Enter after an empty poll", {"", 0, 95, 0}, "\r", {"\r", 13, 95, 0}},
    {"Tab keeps the letter", {"", 0, 66, 2}, "\t", {"\t", 9, 66, 2}},
    {"Ctrl+Z keeps the letter", {"", 0, 70, 0}, "\x1A", {"\x1A", 26, 70, 0}},
    {"Esc is a letter", {"", 0, 70, 0}, "\x1B", {"\x1B", 27, 27, 0}},
    {"Space", {"", 0, 70, 5}, " ", {" ", 32, 32, 5}},
    {"a code above 127", {"", 0, 70, 5}, "\x82", {"\x82", 130, 130, 5}},
    {"Up keeps letter and digit", {"", 0, 89, 6}, ExtendedKey(72), {"H", 327, 89, 6}},
    {"Shift+Tab", {"", 0, 95, 0}, ExtendedKey(15), {"\x0F", 270, 95, 0}},
};

TEST(PollKey, FollowsTheKeyCodeConvention) {
  for (const PollCase& c : kPollCases) {
    HeadlessConsole console;
    if (!c.key.empty()) console.Type({c.key});
    KeyValues v = c.before;
    PollKey(v.text, v.code, v.letter, v.digit);
    EXPECT_EQ(v, c.after) << c.name;
    EXPECT_EQ(console.Seconds(), 0) << "a poll never waits";
  }
}

TEST(PollKey, GivesTheGamesKeyCodesForTheScriptedKeys) {
  struct Named {
    const char* scriptName;
    std::int16_t constant;
    std::int16_t code;  // by the convention: the character, or 255 + scan code
  };
  const Named keys[] = {
      {"Tab", TabKey, 9},
      {"Enter", EnterKey, 13},
      {"Esc", EscKey, 27},
      {"Space", SpaceKey, 32},
      {"Shift+Tab", ShiftTabKey, 270},
      {"Home", HomeKey, 326},
      {"Up", UpKey, 327},
      {"PgUp", PgUpKey, 328},
      {"Left", LeftKey, 330},
      {"Right", RightKey, 332},
      {"End", EndKey, 334},
      {"Down", DownKey, 335},
      {"PgDn", PgDnKey, 336},
  };
  for (const Named& key : keys) {
    HeadlessConsole console(key.scriptName);
    KeyValues v{"", 0, 95, 0};
    // An empty poll gives code 0, so the loop goes on until the scripted key has arrived.
    do {
      PollKey(v.text, v.code, v.letter, v.digit);
    } while (v.code == 0);
    EXPECT_EQ(v.code, key.code) << key.scriptName;
    EXPECT_EQ(key.constant, key.code) << key.scriptName;
  }
}

TEST(KeyCodeOf, ReadsAKeyTextByTheConvention) {
  EXPECT_EQ(KeyCodeOf(""), 0);
  EXPECT_EQ(KeyCodeOf("a"), 97);
  // The byte must be read as unsigned: as a signed char, \xFF would give -1.
  EXPECT_EQ(KeyCodeOf("\xFF"), 255);
  EXPECT_EQ(KeyCodeOf(ExtendedKey(77)), 332);
  // The highest code, 255 + 255. Scan codes from 1 up give 256 or more, clear of the single
  // characters.
  EXPECT_EQ(KeyCodeOf(ExtendedKey(255)), 510);
}

TEST(PollLastKey, ConsumesAllWaitingKeysAndReportsTheLast) {
  HeadlessConsole console;
  console.Type({"x", "y", ExtendedKey(80)});
  KeyValues v{"old", 1, 2, 4};
  PollLastKey(v.text, v.code, v.letter, v.digit);
  // The letter comes from "y" (Down keeps it); the digit was never changed from 4.
  EXPECT_EQ(v, (KeyValues{"P", 335, 89, 4}));
  PollLastKey(v.text, v.code, v.letter, v.digit);
  EXPECT_EQ(v, (KeyValues{"", 0, 0, 0})) << "letter 0 here, not 95";
  EXPECT_EQ(console.Seconds(), 0);
}

TEST(PollLastKey, AfterAFloodReportsTheNewestKeptKey) {
  HeadlessConsole console;
  // Goes into the host's queue directly, 26 keys with no poll between them, so the limit of
  // fifteen takes effect: a to o stay and eleven are lost.
  for (char c = 'a'; c <= 'z'; ++c) console.host.typeAhead.push_back(std::string(1, c));
  KeyValues v{"", 0, 0, 0};
  PollLastKey(v.text, v.code, v.letter, v.digit);
  EXPECT_EQ(v.text, "o") << "fifteen keys fit; the newer ones were dropped";
  EXPECT_EQ(v.letter, 79);
}

TEST(PollLastKey, SeesScriptedKeysOneAtATime) {
  HeadlessConsole console("a b c");
  std::string seen;
  for (int k = 0; k < 3; ++k) {
    KeyValues v{"", 0, 0, 0};
    do {
      PollLastKey(v.text, v.code, v.letter, v.digit);
    } while (v.code == 0);
    // Had one poll drained the whole script, the first round would have given c and the next would
    // have found no key.
    seen += v.text;
  }
  EXPECT_EQ(seen, "abc") << "a scripted key arrives only when the keyboard was found empty";
}

TEST(PollLastKey, InALoopWaitsForAScriptedKey) {
  HeadlessConsole console("wait:1 Enter");
  KeyValues v{"", 0, 0, 0};
  do {
    PollLastKey(v.text, v.code, v.letter, v.digit);
  } while (v.code == 0);
  EXPECT_EQ(v.code, 13);
  EXPECT_GE(console.Seconds(), 1.0);
  // One second is about 18 clock ticks, so this bound leaves room for little more than one host
  // wait per tick and catches a loop that spins.
  EXPECT_LT(console.host.waits, 25);
}

}  // namespace
