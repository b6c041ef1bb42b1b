// The 24-bit random sequence from its start state and after seeding, worked from the formula
// state = (state x 16598013 + 12820163) mod 2^24.
#include <gtest/gtest.h>

#include <cstdint>

#include "console/console.h"
#include "tests/support/headless_console.h"

namespace {

constexpr double TwoTo24 = 16777216.0;

TEST(Random, FollowsTheSequenceFromTheStartState) {
  HeadlessConsole console;
  // From 327680 = 5 x 2^16 only 16598013 mod 2^8 = 253 matters for the product:
  // 5 x 253 = 1265 = 241 mod 256, so the product is 241 x 2^16 = 15794176; plus 12820163 is
  // 28614339, minus 2^24 gives 11837123.
  const std::uint32_t states[] = {11837123, 8949370, 9722709, 4858052};
  for (const std::uint32_t state : states) {
    EXPECT_EQ(Random(), static_cast<float>(state / TwoTo24)) << state;
  }
  EXPECT_EQ(Model().randomState, 4858052u);
}

TEST(Random, StartsAfreshWithEveryConsole) {
  {
    HeadlessConsole console;
    Random();
    Random();
  }
  HeadlessConsole console;
  EXPECT_FLOAT_EQ(Random(), 0.7055475f);
}

TEST(SeedRandom, MixesTheTwoHighestWordsOfTheSeedIntoTheUpperState) {
  struct SeedCase {
    double seed;
    int drawsBefore;
    std::uint32_t state;  // right after seeding
  };
  // 5.0 is 0x4014000000000000: 0x4014 xor 0x0000 = 0x4014, low 8 bits of 327680 are 0.
  // 43.0 is 0x4045800000000000: 0x4045 xor 0x8000 = 0xC045; after one draw the state is
  // 11837123 = 0xB49FC3, whose low byte 0xC3 stays.
  // 0.0 has no bits set: the upper 16 bits become 0.
  const SeedCase cases[] = {
      {5.0, 0, 0x401400},
      {43.0, 1, 0xC045C3},
      {0.0, 1, 0x0000C3},
  };
  for (const SeedCase& c : cases) {
    HeadlessConsole console;
    for (int k = 0; k < c.drawsBefore; ++k) Random();
    SeedRandom(c.seed);
    EXPECT_EQ(Model().randomState, c.state) << c.seed;
  }
}

TEST(SeedRandom, GivesTheSequenceThatFollowsFromTheSeededState) {
  HeadlessConsole console;
  SeedRandom(43.0);  // state 0xC04500 = 12600576
  const std::uint32_t states[] = {14077891, 2489210, 11539541};
  for (const std::uint32_t state : states) {
    EXPECT_EQ(Random(), static_cast<float>(state / TwoTo24)) << state;
  }
}

TEST(Random, StaysBelowOne) {
  HeadlessConsole console;
  for (int k = 0; k < 100000; ++k) {
    const float r = Random();
    ASSERT_GE(r, 0.0f);
    ASSERT_LT(r, 1.0f);
  }
}

}  // namespace
