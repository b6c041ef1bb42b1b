// The game's clocks are the world's less the paused seconds; the tones are kept on the game's
// clock until they are over, so that a pause can take them back from the device and hand them
// over again, later by the length of the pause.
#include "console/host_support/paused_time.h"

#include <algorithm>
#include <ctime>

#include "console/host_support/monotonic_clock.h"

namespace {

double EpochSeconds() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace

WorldClocks SystemClocks() { return {MonotonicSeconds, EpochSeconds}; }

void PausedTime::Hold() {
  if (paused_) return;
  pausedAt_s_ = clocks_.monotonic_s();
  paused_ = true;
  if (tones_) tones_->Cut();
}

void PausedTime::Release() {
  if (!paused_) return;
  const double now_s = Monotonic_s();
  before_s_ += clocks_.monotonic_s() - pausedAt_s_;
  paused_ = false;
  DropOver(now_s);
  if (!tones_) return;
  for (ToneEvent tone : queued_) {
    // The tone that sounded at the pause sounds out the rest of its length.
    if (tone.start_s < now_s) {
      const double gone_s = now_s - tone.start_s;
      tone.start_s = now_s;
      if (gone_s < tone.sounding_s) {
        tone.sounding_s -= gone_s;
      } else {
        tone.silent_s -= gone_s - tone.sounding_s;
        tone.sounding_s = 0;
      }
    }
    HandOn(tone);
  }
}

double PausedTime::PausedSeconds() const {
  return before_s_ + (paused_ ? clocks_.monotonic_s() - pausedAt_s_ : 0.0);
}

double PausedTime::Monotonic_s() const { return clocks_.monotonic_s() - PausedSeconds(); }

WallTime PausedTime::Wall() const { return LocalWallTimeAt(clocks_.epoch_s() - PausedSeconds()); }

double PausedTime::SecondsSinceMidnight() {
  return SecondsSinceMidnightAt(midnight_, clocks_.epoch_s() - PausedSeconds());
}

void PausedTime::DropOver(double game_s) {
  while (!queued_.empty() && queued_.front().End() <= game_s) queued_.pop_front();
}

void PausedTime::HandOn(const ToneEvent& tone) {
  ToneEvent world = tone;
  world.start_s += PausedSeconds();
  tones_->Queue(world);
}

void PausedTime::Queue(const ToneEvent& tone) {
  DropOver(Monotonic_s());
  queued_.push_back(tone);
  if (tones_ && !paused_) HandOn(tone);
}

void PausedTime::Cut() {
  queued_.clear();
  if (tones_) tones_->Cut();
}

void PausedTime::SetMuted(bool muted) {
  if (tones_) tones_->SetMuted(muted);
}

void PausedTime::AtHostWait() {
  DropOver(Monotonic_s());
  if (tones_) tones_->AtHostWait();
}
