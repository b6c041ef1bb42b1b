// The square-wave synthesiser: pitch, level and ramps, silence where it must be silent, cuts.
#include "console/host_support/square_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// Renders notes into memory and checks the samples by counting crossings and measuring peaks.
// Positions are sample numbers on a time line that starts at 0 and moves on with each Render, so
// successive calls on one synth continue where the last stopped. A note gives its start, its end
// and its pitch, and its end is the first sample after it.
constexpr int Rate = 48000;

std::vector<std::int16_t> Render(SquareSynth& synth, int count) {
  std::vector<std::int16_t> samples(count);
  RenderSamples(synth, samples.data(), count);
  return samples;
}

// A square wave rises through zero once a period, so over one second of samples the count is the
// frequency in hertz.
int RisingCrossings(const std::vector<std::int16_t>& samples) {
  int crossings = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    if (samples[i - 1] <= 0 && samples[i] > 0) ++crossings;
  }
  return crossings;
}

int Peak(const std::vector<std::int16_t>& samples, std::size_t from, std::size_t to) {
  int peak = 0;
  for (std::size_t i = from; i < to; ++i) peak = std::max(peak, std::abs(int{samples[i]}));
  return peak;
}

const int FullLevel = static_cast<int>(DefaultVolume * 32767);

TEST(SquareSynth, PlaysThePitchAtAModerateLevel) {
  for (const double frequency : {110.0, 440.0, 1047.0, 4186.0}) {
    SquareSynth synth;
    synth.rate_hz = Rate;
    ScheduleNote(synth, {0, Rate, frequency});
    const auto samples = Render(synth, Rate);
    EXPECT_NEAR(RisingCrossings(samples), frequency, 1.5) << frequency;
    // Measured well inside the note, away from the ramps at its ends.
    EXPECT_NEAR(Peak(samples, Rate / 4, Rate / 2), FullLevel, 2) << frequency;
  }
}

TEST(SquareSynth, RampsInAndOutWithoutClicks) {
  SquareSynth synth;
  synth.rate_hz = Rate;
  ScheduleNote(synth, {100, 100 + Rate / 10, 440});
  const auto samples = Render(synth, Rate / 5);
  EXPECT_EQ(Peak(samples, 0, 100), 0);
  EXPECT_LT(std::abs(int{samples[100]}), FullLevel / 20);  // the first step is small
  EXPECT_LT(std::abs(int{samples[100 + Rate / 10 - 1]}), FullLevel / 20);
  EXPECT_EQ(Peak(samples, 100 + Rate / 10, samples.size()), 0);
}

TEST(SquareSynth, SilentForRestsPitchesBeyondTheRateAndMuting) {
  SquareSynth high;
  high.rate_hz = Rate;
  ScheduleNote(high, {0, Rate / 10, 32000});  // the games' timed silence
  // 32000 Hz lies above half the rate, 24000, so the samples cannot carry it.
  EXPECT_EQ(Peak(Render(high, Rate / 10), 0, Rate / 10), 0);

  SquareSynth muted;
  muted.rate_hz = Rate;
  muted.muted = true;
  ScheduleNote(muted, {0, Rate, 440});
  EXPECT_EQ(Peak(Render(muted, Rate / 2), 0, Rate / 2), 0);
  muted.muted = false;  // unmuted, the same note goes on where the time line is
  // The muted half second moved the position to 24000; these 12000 samples still lie inside the
  // note, which ends at 48000. The first 100 are left out of the measure.
  EXPECT_NEAR(Peak(Render(muted, Rate / 4), 100, Rate / 4), FullLevel, 2);
}

TEST(SquareSynth, CutFadesTheSoundingNoteAndDropsTheQueue) {
  SquareSynth synth;
  synth.rate_hz = Rate;
  ScheduleNote(synth, {0, Rate, 440});
  ScheduleNote(synth, {Rate, 2 * Rate, 880});
  Render(synth, Rate / 2);
  CutNotes(synth);
  // Runs from 24000 to 120000, past the whole span of the second note, so that note would be heard
  // if it were still queued. The fade gets the first 480 samples, 10 ms.
  const auto after = Render(synth, Rate * 2);
  EXPECT_EQ(Peak(after, Rate / 100, after.size()), 0);
  EXPECT_TRUE(synth.notes.empty());
}

TEST(SquareSynth, LateNotesStartNowAndALaterNoteEndsTheOneBefore) {
  SquareSynth synth;
  synth.rate_hz = Rate;
  Render(synth, 1000);
  ScheduleNote(synth, {0, 500, 440});  // already past: moves to the current position
  ASSERT_EQ(synth.notes.size(), 1u);
  EXPECT_EQ(synth.notes.front().start_sample, 1000);
  EXPECT_EQ(synth.notes.front().end_sample, 1500);
  // Starts inside the moved note, 1000 to 1500, which is therefore shortened to end at 1200.
  ScheduleNote(synth, {1200, 2000, 880});
  ASSERT_EQ(synth.notes.size(), 2u);
  EXPECT_EQ(synth.notes.front().end_sample, 1200);
}

}  // namespace
