// The tone output as the real hosts use it: no sound library and no device until the first
// sound is to play, the device opened then on a thread of its own (opening can take a tenth of a
// second while the sound system looks for a device) from the program's next wait on, so that the
// loading does not compete with the drawing before it, and closed again after a second of silence
// so that an idle program has no sound thread waking it. Tones queued while the device opens
// are handed over once it is open; those already over by then are dropped.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "console/audio/tone_output.h"
#include "console/model.h"

inline constexpr double SilenceBeforeClose_s = 1.0;

// The clock the output reads and its worker sleeps by: MonotonicSeconds for the real hosts; a
// test brings one it moves by hand.
struct ToneClock {
  virtual ~ToneClock() = default;
  virtual double Now_s() = 0;
  // Sleeps on `wake` (with `lock` held, released while asleep) until this clock reads
  // `deadline_s` or `wake` is notified; may return early.
  virtual void SleepUntil(std::condition_variable& wake, std::unique_lock<std::mutex>& lock,
                          double deadline_s) = 0;
};
ToneClock& MonotonicToneClock();

class LazyToneOutput {
 public:
  explicit LazyToneOutput(bool muted, ToneClock& clock = MonotonicToneClock());
  ~LazyToneOutput();
  LazyToneOutput(const LazyToneOutput&) = delete;
  LazyToneOutput& operator=(const LazyToneOutput&) = delete;

  // A tone on the output's clock. Muted, it opens nothing; an open device plays it silent.
  void Queue(const ToneEvent& tone);
  // Stops what sounds and drops what is queued.
  void Cut();
  void SetMuted(bool muted);
  // Called at every wait of the host: starts opening a device a sound wants, and pauses an open
  // one that has nothing left to play.
  void AtHostWait();

  // For tests and benchmarks: whether a device is open now, and whether opening one failed.
  bool DeviceOpen();
  bool OpeningFailed();

 private:
  void Serve();
  void OpenDevice(std::unique_lock<std::mutex>& lock);
  void HandOverPending(double now_s);

  ToneClock& clock_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::thread worker_;
  ToneOutputPtr output_;  // set and cleared by the worker only, under the mutex
  std::deque<ToneEvent> pending_;
  double silentFrom_s_ = 0;  // when the last tone queued ends
  bool muted_;
  bool wanted_ = false;  // a sound is to play: the worker opens a device
  bool failed_ = false;  // no device could be opened: silent from then on
  bool stopping_ = false;
};
