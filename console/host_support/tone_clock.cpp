// The real hosts' tone clock: CLOCK_MONOTONIC, which steady_clock is on Linux.
#include "console/host_support/tone_clock.h"

#include <chrono>

#include "console/host_support/monotonic_clock.h"

namespace {

struct MonotonicClock final : ToneClock {
  double Now_s() override { return MonotonicSeconds(); }
  // The wait releases the lock and holds it again on return, whether it was notified, timed out or
  // woke without cause.
  void WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& wake,
                 double deadline_s) override {
    // The seconds can be used directly as a steady_clock time point because both count from the
    // same origin.
    const auto deadline = std::chrono::steady_clock::time_point(
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(deadline_s)));
    wake.wait_until(lock, deadline);
  }
};

}  // namespace

ToneClock& MonotonicToneClock() {
  // Built on the first call and shared by every caller.
  static MonotonicClock clock;
  return clock;
}
