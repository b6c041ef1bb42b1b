// The tone output the real hosts use, heard through SDL's disk driver: a muted program opens no
// device, the first sound opens one from the next host wait on and is heard, the device closes
// after a second of silence on the output's clock (a hand-moved one here), a cut silences what
// sounds, and without a device the output stays silent.
#include "console/host_support/lazy_tone_output.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "console/host_support/monotonic_clock.h"
#include "tests/support/test_folder.h"

namespace {

struct DiskDriver {
  DiskDriver() : file((FreshTestFolder("lazy_tone_output") / "audio.raw").string()) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  }
  ~DiskDriver() { std::filesystem::remove_all(std::filesystem::path(file).parent_path()); }

  bool Exists() const { return std::filesystem::exists(file); }
  std::uintmax_t Size() const { return Exists() ? std::filesystem::file_size(file) : 0; }
  // Whether any sample from byte `from` on is not zero.
  bool HeardSound(std::uintmax_t from = 0) const {
    std::ifstream in(file, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(from));
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const char byte : bytes) {
      if (byte != 0) return true;
    }
    return false;
  }
  std::string file;
};

// Polls `condition` for up to `seconds` of real time: a generous cap, not a measure.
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

// A clock that stands still until the test moves it. The worker's sleeps on it are short real
// waits, so that it looks at the clock again soon after each move.
struct HandClock final : ToneClock {
  double Now_s() override { return now_s.load(); }
  void WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& wake,
                 double /*deadline_s*/) override {
    sleeps.fetch_add(1);
    wake.wait_for(lock, std::chrono::milliseconds(1));
  }
  // Moves the clock; true once the worker, sleeping towards the close, has looked at it since
  // (its second sleep after the move began after a reading of the new time).
  bool MoveTo(double at_s) {
    now_s = at_s;
    const int from = sleeps.load();
    return Within(60, [&] { return sleeps.load() >= from + 2; });
  }

  std::atomic<double> now_s{MonotonicSeconds()};
  std::atomic<int> sleeps{0};
};

// Bytes of the disk driver's file (48 kHz, 16-bit): more than its buffers hold, rendered before
// a cut but written after it; and a third of a second of silence to check after those.
constexpr std::uintmax_t BuffersAtMost = 8192;
constexpr std::uintmax_t SilenceChecked = 48000 * 2 / 3;

TEST(LazyToneOutput, MutedOpensNothingThenTheFirstSoundOpensTheDeviceAndIsHeard) {
  DiskDriver disk;
  HandClock clock;
  LazyToneOutput output(true, clock);
  output.Queue({clock.Now_s(), 880, 0.2, 0});
  output.AtHostWait();
  usleep(300000);  // time for a wrong device to open; a slow machine only makes it longer
  EXPECT_FALSE(output.DeviceOpen());
  EXPECT_FALSE(disk.Exists()) << "a muted tone opened the device";
  output.SetMuted(false);
  output.Queue({clock.Now_s(), 880, 30, 0});  // queued before the device is open
  usleep(100000);
  EXPECT_FALSE(output.DeviceOpen()) << "opened before the program waited";
  output.AtHostWait();
  ASSERT_TRUE(Within(60, [&] { return output.DeviceOpen(); }));
  EXPECT_TRUE(Within(60, [&] { return disk.HeardSound(); })) << "the tone queued while it opened";
}

TEST(LazyToneOutput, ClosesTheDeviceAfterASecondOfSilence) {
  DiskDriver disk;
  HandClock clock;
  LazyToneOutput output(false, clock);
  const ToneEvent tone{clock.Now_s(), 880, 0.1, 0};
  output.Queue(tone);
  output.AtHostWait();
  ASSERT_TRUE(Within(60, [&] { return output.DeviceOpen(); }));
  for (const double silent_s : {0.0, 0.5, 0.99}) {
    ASSERT_TRUE(clock.MoveTo(tone.End() + silent_s)) << "the worker never looked at the clock";
    EXPECT_TRUE(output.DeviceOpen()) << "closed after " << silent_s << " s of silence";
  }
  clock.now_s = tone.End() + SilenceBeforeClose_s;
  EXPECT_TRUE(Within(60, [&] { return !output.DeviceOpen(); })) << "open after a second";

  // Opened again by the next sound; a tone queued while it is open puts the close later.
  const ToneEvent first{clock.Now_s(), 880, 0.1, 0};
  output.Queue(first);
  ASSERT_TRUE(Within(60, [&] { return output.DeviceOpen(); }));
  const ToneEvent second{first.End() + 0.5, 660, 0.1, 0};
  output.Queue(second);
  ASSERT_TRUE(clock.MoveTo(first.End() + SilenceBeforeClose_s));
  EXPECT_TRUE(output.DeviceOpen()) << "closed a second after the first tone, not the second";
  clock.now_s = second.End() + SilenceBeforeClose_s;
  EXPECT_TRUE(Within(60, [&] { return !output.DeviceOpen(); }));
}

// The terminal's StopSounds: a long tone sounding is cut, and the device goes on with silence
// past what its buffers already held; a cut before the device opened leaves nothing queued; a
// tone over by the time the device opens is not handed over. The tone would sound for 30 s of
// real time otherwise; the hand clock, standing still, never lets the device close.
TEST(LazyToneOutput, ACutOrAnEndedToneLeavesTheDeviceSilent) {
  enum class Way { CutWhileSounding, CutBeforeOpening, OverBeforeOpening };
  for (const Way way : {Way::CutWhileSounding, Way::CutBeforeOpening, Way::OverBeforeOpening}) {
    SCOPED_TRACE(static_cast<int>(way));
    DiskDriver disk;
    HandClock clock;
    LazyToneOutput output(false, clock);
    const ToneEvent tone{clock.Now_s(), 880, 30, 0};
    output.Queue(tone);
    if (way == Way::CutWhileSounding) {
      output.AtHostWait();
      ASSERT_TRUE(Within(60, [&] { return disk.HeardSound(); })) << "the tone was never heard";
    }
    const std::uintmax_t from = disk.Size();
    if (way == Way::OverBeforeOpening) {
      clock.now_s = tone.End() + 0.5;
    } else {
      output.Cut();
    }
    output.AtHostWait();
    ASSERT_TRUE(Within(60, [&] { return disk.Size() >= from + BuffersAtMost + SilenceChecked; }))
        << "the device stopped writing";
    EXPECT_FALSE(disk.HeardSound(from + BuffersAtMost)) << "the tone sounded";
  }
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
