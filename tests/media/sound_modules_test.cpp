// The sound modules: the random tune builder against a hand-worked melody, its defaults and
// replay, the alert warble and colour chirp tone lists, and the jingles.
#include <string>
#include <vector>

#include "modules/figures.h"
#include "modules/jingles.h"
#include "modules/toolkit.h"
#include "modules/tunes.h"
#include "tests/support/headless_console.h"

namespace {

std::vector<double> Frequencies(const std::vector<ToneEvent>& log) {
  std::vector<double> hz;
  for (const ToneEvent& tone : log) hz.push_back(tone.frequency_hz);
  return hz;
}

struct TuneBuilder : testing::Test {
  void SetUp() override { ResetToolkit(); }
  HeadlessConsole console;
  float soundOn = 2;
};

// Worked by hand from the start state of the random numbers (327680). The draws, as
// Random x factor rounded: note 28 (27-40), length 10, step 3 -> 28 is more than 5 above the
// previous 0, so 0 + 3, below 23 so 3 + 23 = 26. Then 12, 5, 5: below 20, a pick-up figure
// N|12 - 8| N12 and the high bound 55. Then 1 (redrawn: 42), 15, 4: 42 > 26 + 5 -> 30.
// Then 2 (redrawn: 23), 16, 5: 23 < 30 - 5 -> 25, place 3 with its grace note 25 - 12.
// Then 21, 17 (redrawn: 16), 0 and 6 (redrawn: 2): 21 < 23 -> 25, not rising. Then 29, 14, 0
// (redrawn: 4): a rising step at place 5, so place 5 comes again: 26, 5, 4: falls, whole note.
constexpr const char* FiveNoteTune =
    "MB MN L32N0T150"
    "L10N26"
    "L32N4L16N12"
    "L15N30"
    "L32N13L16N25"
    "L16N25"
    "L14N29"
    "L1N26";

TEST_F(TuneBuilder, FixedSeedGivesTheHandWorkedMelody) {
  std::int16_t count = 5;
  std::int16_t tempo = 0;
  std::string tune;
  PlayTune(soundOn, count, tune, tempo);
  EXPECT_EQ(tune, FiveNoteTune);
  EXPECT_EQ(count, 5);
  EXPECT_EQ(tempo, 150);
  EXPECT_EQ(PreviousTuneNote(), 26);
  EXPECT_EQ(console.Seconds(), 0.0);  // background mode: the caller goes on at once
  // N26 is C# of octave 2 (277 Hz), N4 D# and N12 B of octave 0 (78, 123 Hz), N30 F of
  // octave 2 (349), N13 C of octave 1 (131), N25 C of octave 2 (262), N29 E of octave 2 (330).
  const std::vector<double> expected = {0, 277, 78, 123, 349, 131, 262, 262, 330, 277};
  EXPECT_EQ(Frequencies(console.host.toneLog), expected);
  const auto& log = console.host.toneLog;
  EXPECT_NEAR(log[0].silent_s, 240.0 / (120 * 32), 1e-9);  // the rest at the old tempo
  EXPECT_NEAR(log[1].sounding_s, 240.0 / (150 * 10) * 7 / 8, 1e-9);
  EXPECT_NEAR(log[9].sounding_s, 240.0 / 150 * 7 / 8, 1e-9);  // the closing whole note
}

TEST_F(TuneBuilder, ReplayingTheTextReproducesTheMelody) {
  std::int16_t count = 8;
  std::int16_t tempo = 0;
  std::string tune;
  PlayTune(soundOn, count, tune, tempo);
  const std::vector<ToneEvent> first = console.host.toneLog;
  console.host.toneLog.clear();
  ASSERT_EQ(PlayMusic(tune), Status::Ok);
  const std::vector<ToneEvent>& again = console.host.toneLog;
  ASSERT_EQ(again.size(), first.size());
  // The opening rest runs at the tempo left by the last text: 150 now, 120 the first time.
  EXPECT_NEAR(again[0].silent_s, 240.0 / (150 * 32), 1e-9);
  for (std::size_t i = 1; i < first.size(); ++i) {
    EXPECT_EQ(again[i].frequency_hz, first[i].frequency_hz) << i;
    EXPECT_NEAR(again[i].sounding_s, first[i].sounding_s, 1e-12) << i;
    EXPECT_NEAR(again[i].silent_s, first[i].silent_s, 1e-12) << i;
  }
}

TEST_F(TuneBuilder, NextTuneContinuesFromThePreviousNote) {
  std::int16_t count = 5;
  std::int16_t tempo = 0;
  std::string tune;
  PlayTune(soundOn, count, tune, tempo);
  ASSERT_EQ(PreviousTuneNote(), 26);
  // The bounds start again at 27-40: draws 26, 11 and 11 are too low, then 33; length 15,
  // step 4; 33 is more than 5 above 26, so 26 + 4 = 30.
  PlayTune(soundOn, count, tune, tempo);
  EXPECT_EQ(tune.substr(0, 21), "MB MN L32N0T150L15N30");
}

// Seeded with 2 (state 0x400000), one pick-up figure is drawn with n = 8: it opens with N0, a
// rest of a thirty-second, before N8 (G of octave 0, 6272 / 64 = 98 Hz). The melody was worked
// through the steps from that state outside this code.
TEST_F(TuneBuilder, APickUpDrawnAtEightOpensWithARest) {
  SeedRandom(2);
  std::int16_t count = 12;
  std::int16_t tempo = 0;
  std::string tune;
  PlayTune(soundOn, count, tune, tempo);
  EXPECT_EQ(tune,
            "MB MN L32N0T150"
            "L5N28L16N31L32N14L4N26L13N27L32N11L16N19L14N29L32N19L9N31L10N33L3N31L32N3L16N11"
            "L32N0L16N8"
            "L32N10L16N18L32N15L5N27L6N25L4N30L4N32L8N31L32N9L16N17L5N34L7N37L32N10L16N18"
            "L32N21L1N33");
  const auto& log = console.host.toneLog;
  bool restBeforeEight = false;
  for (std::size_t k = 1; k + 1 < log.size(); ++k) {
    if (log[k].frequency_hz == 0 && log[k + 1].frequency_hz == 98) {
      restBeforeEight = true;
      EXPECT_NEAR(log[k].silent_s, 240.0 / (150 * 32), 1e-9);
      EXPECT_NEAR(log[k + 1].sounding_s, 240.0 / (150 * 16) * 7 / 8, 1e-9);
    }
  }
  EXPECT_TRUE(restBeforeEight);
}

TEST_F(TuneBuilder, SoundSwitchOffChangesNothing) {
  for (float off : {0.0f, -1.0f}) {
    std::int16_t count = 0;
    std::int16_t tempo = 0;
    std::string tune = "kept";
    PlayTune(off, count, tune, tempo);
    EXPECT_EQ(tune, "kept");
    EXPECT_EQ(count, 0);
    EXPECT_EQ(tempo, 0);
  }
  EXPECT_TRUE(console.host.toneLog.empty());
  EXPECT_EQ(PreviousTuneNote(), 0);
}

TEST_F(TuneBuilder, DefaultsAreWrittenBack) {
  struct DefaultCase {
    std::int16_t count, tempo, countAfter, tempoAfter;
  };
  for (const DefaultCase c :
       {DefaultCase{0, 0, 12, 150}, DefaultCase{3, 31, 3, 150}, DefaultCase{3, 32, 3, 32},
        DefaultCase{3, 255, 3, 255}, DefaultCase{3, 256, 3, 255}, DefaultCase{3, -5, 3, 150}}) {
    std::int16_t count = c.count;
    std::int16_t tempo = c.tempo;
    std::string tune;
    PlayTune(soundOn, count, tune, tempo);
    EXPECT_EQ(count, c.countAfter);
    EXPECT_EQ(tempo, c.tempoAfter);
    EXPECT_EQ(tune.rfind("MB MN L32N0T" + std::to_string(c.tempoAfter) + "L", 0), 0u) << tune;
    EXPECT_EQ(tune.find("L1N", tune.rfind('L')), tune.rfind('L')) << "ends on a whole note";
  }
}

TEST(AlertWarble, QueuesTheClickAndTheWarble) {
  HeadlessConsole console;
  float soundOn = 2;
  AlertWarble(soundOn);
  const std::vector<double> hz = {2700, 32000, 2000, 32000, 2500, 32000, 2000, 32000, 2500, 32000};
  const std::vector<double> ticks = {0.1, 0.3, 1.2, 0.7, 1.2, 0.7, 1.2, 0.7, 1.2, 0.7};
  const auto& log = console.host.toneLog;
  EXPECT_EQ(Frequencies(log), hz);
  ASSERT_EQ(log.size(), ticks.size());
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    EXPECT_NEAR(log[i].sounding_s, ticks[i] / 18.2, 1e-9) << i;
  }
  EXPECT_NEAR(log.back().End(), 8 / 18.2, 1e-6);
  float off = 0;
  console.host.toneLog.clear();
  AlertWarble(off);
  EXPECT_TRUE(console.host.toneLog.empty());
}

TEST(ColourChirp, FoldsTheNumberAndFollowsItsPitch) {
  struct ChirpCase {
    std::int16_t number, folded;
    double low_hz, high_hz;
  };
  for (const ChirpCase c :
       {ChirpCase{-70, 55, 105, 2787}, ChirpCase{0, 0, 50, 37}, ChirpCase{9, 9, 59, 487},
        ChirpCase{15, 15, 65, 787}, ChirpCase{56, 55, 105, 2787}, ChirpCase{-3, 3, 53, 187}}) {
    HeadlessConsole console;
    ASSERT_EQ(PlayMusic("MB"), Status::Ok);
    float soundOn = 2;
    std::int16_t number = c.number;
    ColourChirp(soundOn, number);
    EXPECT_EQ(number, c.folded);
    const auto& log = console.host.toneLog;
    ASSERT_EQ(log.size(), 2u) << c.number;
    EXPECT_EQ(log[0].frequency_hz, c.low_hz);
    EXPECT_EQ(log[1].frequency_hz, c.high_hz);
    EXPECT_NEAR(log[0].sounding_s, 0.3 / 18.2, 1e-9);
    EXPECT_NEAR(log[1].sounding_s, 1.5 / 18.2, 1e-9);
  }
}

TEST(ColourChirp, SoundSwitchOffLeavesTheNumber) {
  HeadlessConsole console;
  float off = 0;
  std::int16_t number = -70;
  ColourChirp(off, number);
  EXPECT_EQ(number, -70);
  EXPECT_TRUE(console.host.toneLog.empty());
}

TEST(PlayJingle, BallRunIsFourteenRisingNotesInTheBackground) {
  HeadlessConsole console;
  float soundOn = 2;
  std::int16_t number = 5;
  PlayJingle(soundOn, number);
  EXPECT_EQ(console.Seconds(), 0.0);
  const std::vector<double> expected = {131, 147, 165, 175, 196, 220, 247,
                                        262, 294, 330, 349, 392, 440, 494};
  EXPECT_EQ(Frequencies(console.host.toneLog), expected);
  EXPECT_NEAR(console.host.toneLog.back().End(), 14 * 240.0 / (220 * 32), 1e-9);
}

TEST(PlayJingle, WinJingleLastsThreePointSevenSecondsAndLeavesItsState) {
  HeadlessConsole console;
  float soundOn = 2;
  std::int16_t number = 2;
  PlayJingle(soundOn, number);
  EXPECT_EQ(console.Seconds(), 0.0);
  const auto& log = console.host.toneLog;
  ASSERT_EQ(log.size(), 18u);
  EXPECT_NEAR(log.back().End(), 3.7, 1e-9);
  EXPECT_NEAR(log.back().start_s, 3.0, 1e-9);
  // The next text without T or L plays quarters at tempo 150: 0.4 s.
  ASSERT_EQ(PlayMusic("C"), Status::Ok);
  EXPECT_NEAR(log.back().sounding_s + log.back().silent_s, 0.4, 1e-9);
  EXPECT_EQ(log.back().frequency_hz, 523);  // octave 3 still
}

TEST(PlayJingle, UnknownNumbersAndSoundOffPlayNothing) {
  HeadlessConsole console;
  float soundOn = 2;
  float off = 0;
  for (std::int16_t number : {0, 1, 3, 4, 6, -2}) PlayJingle(soundOn, number);
  std::int16_t five = 5;
  PlayJingle(off, five);
  EXPECT_TRUE(console.host.toneLog.empty());
}

}  // namespace
