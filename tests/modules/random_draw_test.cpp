// Random whole numbers: the product of Random() and the factor is a single-precision real, so
// its rounding can differ from an exact product's at a handful of random values.
#include <gtest/gtest.h>

#include "console/private/runtime.h"
#include "modules/random_draw.h"
#include "tests/support/headless_console.h"

namespace {

struct DrawCase {
  std::uint32_t stateBefore;  // the random state one step before the value drawn
  std::uint32_t drawnState;   // the state whose value Random() returns, over 2^24
  float factor;
  int whole;  // the single-precision product rounded half to even
};

// Worked out from the sequence's formula: the float product lands on an exact half that the
// true product lies just above or below, so a double product would round the other way.
constexpr DrawCase Cases[] = {
    {9317513, 5405992, 45, 14},   // 14.5 in single precision, 14.50000048 exactly
    {9822694, 5312785, 30, 10},   // 9.5 in single precision, 9.49999988 exactly
    {14030894, 2330169, 18, 2},   // 2.5 in single precision, 2.50000012 exactly
    {14577763, 14260634, 10, 8},  // 8.5 in single precision, 8.50000024 exactly
};

TEST(DrawWhole, RoundsTheSinglePrecisionProductHalfToEven) {
  HeadlessConsole console;
  for (const DrawCase& c : Cases) {
    Runtime().model.randomState = c.stateBefore;
    EXPECT_EQ(Random(), static_cast<float>(c.drawnState) / 16777216.0f) << c.stateBefore;
    Runtime().model.randomState = c.stateBefore;
    EXPECT_EQ(DrawWhole(c.factor, 0, static_cast<int>(c.factor)), c.whole) << c.factor;
  }
}

TEST(DrawWhole, DrawsAgainUntilTheValueLiesInTheRange) {
  HeadlessConsole console;
  // From the start state 327680 the first two values are 11837123 / 2^24 = 0.7055 and
  // 8949370 / 2^24 = 0.5334 (worked from the formula): times 10 they round to 7, outside 5 to
  // 6, then 5, inside; the draw stops there.
  EXPECT_EQ(DrawWhole(10, 5, 6), 5);
  EXPECT_EQ(Runtime().model.randomState, 8949370u);
}

}  // namespace
