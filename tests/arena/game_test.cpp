// The whole gorvane program, run headless in-process: a round played by a key script, a round run
// to its natural end, and the exit. The introduction answers: sound, rules "n", ready "y".
//
// The mid-round golden screen depends on the introduction (its title animation draws random
// numbers and takes time); the in-process round tests do not.
#include <string>

#include <gtest/gtest.h>

#include "tests/arena/golden_screens.h"

namespace gorvane {

namespace {

// The round set-up takes about 14.5 s after the introduction; keys wait 16 s for it.
constexpr const char* SoundOnToTheRound = "y n y wait:16";
constexpr const char* SoundOffToTheRound = "n n y wait:16";

std::string BlankEightyColumnScreen() {
  std::string dump;
  for (int row = 0; row < 25; ++row) dump += std::string(80, ' ') + "\n";
  dump += "\n";
  for (int row = 0; row < 25; ++row) {
    for (int col = 0; col < 80; ++col) dump += "70";
    dump += "\n";
  }
  return dump;
}

TEST(Game, EscDuringARoundEndsTheProgramWithoutScoring) {
  const ProgramRun run = RunGorvaneProgram(std::string(SoundOffToTheRound) +
                                           " Right b wait:1 Down t wait:1 Tab PgDn g Esc");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.screen, BlankEightyColumnScreen());
  EXPECT_FALSE(run.topScoreWritten);
}

TEST(Game, ARoundPlayedByKeysMidway) {
  // Cut 28.3 s into the run, in the third exchange of a fight the opponent below-right began:
  // two steps right from (4,27), B with a step (the barb left at (4,30)), two more steps, then
  // 1950 - 3 x 25 against 204 - 3 x 25.
  const ProgramRun run =
      RunGorvaneProgram(std::string(SoundOnToTheRound) + " Right wait:1 b", "--max-seconds 28.3");
  EXPECT_EQ(run.status, 3) << "stopped by the time limit, mid-round";
  ExpectArenaGolden("game_mid_round", run.screen);
  // Sound on: the set-up's placement tones and coin-toss jingles are in the tone log.
  EXPECT_NE(run.tones.find("\t1700\t"), std::string::npos);
}

TEST(Game, ARoundRunsToItsNaturalEndAndTheGameEndsOnNo) {
  const ProgramRun run =
      RunGorvaneProgram(std::string(SoundOffToTheRound) + " wait:400 n", "--max-seconds 900");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.screen, BlankEightyColumnScreen());
  EXPECT_TRUE(run.topScoreWritten);
}

}  // namespace

}  // namespace gorvane
