// The SDL2 tone output, heard through SDL's disk driver (samples written to a file): a queued
// tone sounds at its pitch, muting silences it, a cut stops it, and without a device the output
// stays closed.
#include "console/host_support/tone_output.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "console/host_support/monotonic_clock.h"
#include "tests/support/test_folder.h"

namespace {

std::string DiskFile() { return (FreshTestFolder("tone_output") / "audio.raw").string(); }

std::uintmax_t SizeOf(const std::string& file) {
  return std::filesystem::exists(file) ? std::filesystem::file_size(file) : 0;
}

// Waits, polling, until `file` holds at least `bytes`; a generous cap, not a measure.
bool GrowsTo(const std::string& file, std::uintmax_t bytes) {
  for (int i = 0; i < 6000 && SizeOf(file) < bytes; ++i) usleep(10000);
  return SizeOf(file) >= bytes;
}

// Whether any sample of `file` from byte `from` on is not zero.
bool HeardFrom(const std::string& file, std::uintmax_t from) {
  std::ifstream in(file, std::ios::binary);
  in.seekg(static_cast<std::streamoff>(from));
  for (char byte = 0; in.get(byte);) {
    if (byte != 0) return true;
  }
  return false;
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
  GrowsTo(file, static_cast<std::uintmax_t>(seconds * rate_hz * 2));
  output.reset();
  std::ifstream in(file, std::ios::binary);
  std::vector<std::int16_t> samples(std::filesystem::file_size(file) / 2);
  in.read(reinterpret_cast<char*>(samples.data()),
          static_cast<std::streamsize>(samples.size() * 2));
  std::filesystem::remove_all(std::filesystem::path(file).parent_path());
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

// The window's StopSounds: a long tone that sounds is cut; past what the device's buffers held
// at the cut, only silence follows; the next tone sounds again.
TEST(ToneOutput, ACutStopsTheToneAndTheNextOneSounds) {
  const std::string file = DiskFile();
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  ToneOutputPtr output = OpenToneOutput(false);
  ASSERT_NE(output, nullptr) << "the disk audio driver did not open";
  const std::uintmax_t buffers = 8192;  // bytes, more than the device holds rendered ahead
  const std::uintmax_t checked = static_cast<std::uintmax_t>(ToneOutputRate(*output)) * 2 / 3;
  QueueTone(*output, {MonotonicSeconds(), 440, 30, 0});
  ASSERT_TRUE(GrowsTo(file, 1));
  for (int i = 0; i < 6000 && !HeardFrom(file, 0); ++i) usleep(10000);
  ASSERT_TRUE(HeardFrom(file, 0)) << "the tone was never heard";
  const std::uintmax_t cutAt = SizeOf(file);
  CutTones(*output);
  ASSERT_TRUE(GrowsTo(file, cutAt + buffers + checked)) << "the device stopped writing";
  EXPECT_FALSE(HeardFrom(file, cutAt + buffers)) << "the tone went on after the cut";
  const std::uintmax_t againAt = SizeOf(file);
  QueueTone(*output, {MonotonicSeconds(), 440, 30, 0});
  ASSERT_TRUE(GrowsTo(file, againAt + buffers + checked));
  EXPECT_TRUE(HeardFrom(file, againAt)) << "no tone after a cut";
  output.reset();
  std::filesystem::remove_all(std::filesystem::path(file).parent_path());
}

TEST(ToneOutput, NoDeviceMeansNoOutput) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_EQ(OpenToneOutput(false), nullptr);
}

}  // namespace
