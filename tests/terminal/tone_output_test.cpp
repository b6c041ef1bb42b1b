// The SDL2 tone output, heard through SDL's disk driver (samples written to a file): a queued
// tone sounds at its pitch, muting silences it, and without a device the output stays closed.
#include "console/host_support/tone_output.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "console/host_support/monotonic_clock.h"

namespace {

std::string DiskFile() {
  return (std::filesystem::temp_directory_path() /
          ("tone_output_test_" + std::to_string(getpid()) + ".raw"))
      .string();
}

// Plays `tone` on the disk driver until the file holds `seconds` of sound; returns the samples.
std::vector<std::int16_t> PlayToDisk(const ToneEvent& tone, bool muted, double seconds,
                                     int& rate_hz) {
  const std::string file = DiskFile();
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  ToneOutputPtr output = OpenToneOutput(muted);
  if (output == nullptr) return {};
  rate_hz = ToneOutputRate(*output);
  ToneEvent timed = tone;
  timed.start_s = MonotonicSeconds() + tone.start_s;
  QueueTone(*output, timed);
  const auto wanted = static_cast<std::uintmax_t>(seconds * rate_hz * 2);
  for (int i = 0;
       i < 200 && !(std::filesystem::exists(file) && std::filesystem::file_size(file) >= wanted);
       ++i) {
    usleep(50000);
  }
  output.reset();
  std::ifstream in(file, std::ios::binary);
  std::vector<std::int16_t> samples(std::filesystem::file_size(file) / 2);
  in.read(reinterpret_cast<char*>(samples.data()),
          static_cast<std::streamsize>(samples.size() * 2));
  std::filesystem::remove(file);
  return samples;
}

TEST(ToneOutput, DiskDriverHearsTheTonesPitch) {
  int rate = 0;
  const auto samples = PlayToDisk({0.05, 880, 0.3, 0}, false, 0.6, rate);
  ASSERT_FALSE(samples.empty()) << "the disk audio driver did not open";
  std::size_t first = 0;
  while (first < samples.size() && samples[first] == 0) ++first;
  std::size_t last = samples.size();
  while (last > first && samples[last - 1] == 0) --last;
  ASSERT_LT(first, last) << "no sound was written";
  int crossings = 0;
  for (std::size_t i = first + 1; i < last; ++i) {
    if (samples[i - 1] <= 0 && samples[i] > 0) ++crossings;
  }
  const double sounding_s = static_cast<double>(last - first) / rate;
  EXPECT_NEAR(sounding_s, 0.3, 0.01);
  EXPECT_NEAR(crossings / sounding_s, 880, 10);
}

TEST(ToneOutput, MutedOutputWritesSilence) {
  int rate = 0;
  const auto samples = PlayToDisk({0.0, 440, 0.2, 0}, true, 0.3, rate);
  ASSERT_FALSE(samples.empty()) << "the disk audio driver did not open";
  for (const std::int16_t sample : samples) ASSERT_EQ(sample, 0);
}

TEST(ToneOutput, NoDeviceMeansNoOutput) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_EQ(OpenToneOutput(false), nullptr);
}

}  // namespace
