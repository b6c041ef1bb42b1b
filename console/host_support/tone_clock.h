// The clock a tone output places tones by and sleeps on: the monotonic clock of the real hosts,
// or, in a test, a clock that moves only when the test moves it, so that what the output does
// after a second of silence is tested without a second of real time.
#pragma once

#include <condition_variable>
#include <mutex>

struct ToneClock {
  virtual ~ToneClock() = default;
  // Seconds; any origin, only differences count.
  virtual double Now_s() = 0;
  // Called with `lock` held: waits on `wake` until Now_s() reaches `deadline_s` or `wake` is
  // notified. May return early (the caller checks the time again).
  virtual void WaitUntil(std::unique_lock<std::mutex>& lock, std::condition_variable& wake,
                         double deadline_s) = 0;
};

// MonotonicSeconds() and real sleeps.
ToneClock& MonotonicToneClock();
