// The tone output the real hosts use, heard through SDL's disk driver: a muted program opens no
// device, the first sound opens one from the next host wait on and is heard, the device closes
// after its silence, and without a device the output stays silent.
#include "console/host_support/lazy_tone_output.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "console/host_support/monotonic_clock.h"

namespace {

struct DiskDriver {
  DiskDriver()
      : file((std::filesystem::temp_directory_path() /
              ("lazy_tone_output_test_" + std::to_string(getpid()) + ".raw"))
                 .string()) {
    std::filesystem::remove(file);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  }
  ~DiskDriver() { std::filesystem::remove(file); }

  bool Exists() const { return std::filesystem::exists(file); }
  bool HeardSound() const {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char byte : bytes) {
      if (byte != 0) return true;
    }
    return false;
  }
  std::string file;
};

// Polls `condition` for up to `seconds`.
bool Within(double seconds, const std::function<bool()>& condition) {
  const double until_s = MonotonicSeconds() + seconds;
  while (!condition()) {
    if (MonotonicSeconds() > until_s) return false;
    usleep(10000);
  }
  return true;
}

ToneEvent ToneIn(double from_now_s, double sounding_s) {
  return {MonotonicSeconds() + from_now_s, 880, sounding_s, 0};
}

TEST(LazyToneOutput, MutedOpensNothingThenTheFirstSoundOpensTheDeviceAndIsHeard) {
  DiskDriver disk;
  LazyToneOutput output(true);
  output.Queue(ToneIn(0, 0.2));
  output.AtHostWait();
  usleep(300000);
  EXPECT_FALSE(output.DeviceOpen());
  EXPECT_FALSE(disk.Exists()) << "a muted tone opened the device";
  output.SetMuted(false);
  output.Queue(ToneIn(0.05, 0.3));  // queued before the device is open
  usleep(100000);
  EXPECT_FALSE(output.DeviceOpen()) << "opened before the program waited";
  output.AtHostWait();
  ASSERT_TRUE(Within(5, [&] { return output.DeviceOpen(); }));
  EXPECT_TRUE(Within(5, [&] { return disk.HeardSound(); })) << "the tone queued while it opened";
}

TEST(LazyToneOutput, ClosesTheDeviceAfterASecondOfSilence) {
  DiskDriver disk;
  LazyToneOutput output(false);
  const ToneEvent tone = ToneIn(0, 0.1);
  const double toneEnd_s = tone.End();
  output.Queue(tone);
  output.AtHostWait();
  ASSERT_TRUE(Within(5, [&] { return output.DeviceOpen(); }));
  if (MonotonicSeconds() < toneEnd_s + 0.5) {
    EXPECT_TRUE(output.DeviceOpen()) << "closed before the silence lasted a second";
  }
  ASSERT_TRUE(Within(5, [&] { return !output.DeviceOpen(); }));
  EXPECT_GE(MonotonicSeconds(), toneEnd_s + SilenceBeforeClose_s - 0.05);
  output.Queue(ToneIn(0, 0.1));  // and opens again for the next sound
  EXPECT_TRUE(Within(5, [&] { return output.DeviceOpen(); }));
}

TEST(LazyToneOutput, WithoutADeviceStaysSilent) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  LazyToneOutput output(false);
  output.Queue(ToneIn(0, 0.1));
  output.AtHostWait();
  ASSERT_TRUE(Within(5, [&] { return output.OpeningFailed(); }));
  output.Queue(ToneIn(0, 0.1));
  EXPECT_FALSE(output.DeviceOpen());
}

}  // namespace
