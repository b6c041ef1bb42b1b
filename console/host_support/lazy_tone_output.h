// The tone output as the real hosts use it: no sound library and no device until the first
// sound is to play, the device opened then on a thread of its own (opening can take a tenth of a
// second while the sound system looks for a device) from the program's next wait on, so that the
// loading does not compete with the drawing before it, and closed again after a second of silence
// so that an idle program has no sound thread waking it. Tones queued while the device opens
// are handed over once it is open; those already over by then are dropped. The terminal's
// TonePlayer. Its clock can be a test's, so that its timing is tested without real sleeps (the
// device, once open, places the tones it is handed on MonotonicSeconds).
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "console/host/model.h"
#include "console/host_support/tone_clock.h"
#include "console/host_support/tone_output.h"
#include "console/host_support/tone_player.h"

inline constexpr double SilenceBeforeClose_s = 1.0;

class LazyToneOutput final : public TonePlayer {
 public:
  // Tones are placed, and the silence before the close measured, on `clock`.
  explicit LazyToneOutput(bool muted, ToneClock& clock = MonotonicToneClock());
  ~LazyToneOutput() override;
  LazyToneOutput(const LazyToneOutput&) = delete;
  LazyToneOutput& operator=(const LazyToneOutput&) = delete;

  // A tone on the clock's time. Muted, it opens nothing; an open device plays it silent.
  void Queue(const ToneEvent& tone) override;
  // Stops what sounds and drops what is queued.
  void Cut() override;
  void SetMuted(bool muted) override;
  // Called at every wait of the host: starts opening a device a sound wants, and pauses an open
  // one that has nothing left to play.
  void AtHostWait() override;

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
