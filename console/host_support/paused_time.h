// The pause of a real host: while paused, the clocks the game reads (the monotonic clock, the
// wall clock, the tone timeline) stand still, and afterwards they run on from where they stood,
// behind the world's clocks by the time spent paused. The tones the game queued are held: the
// one sounding stops, and the rest of the tune, from the moment the pause began, sounds on after
// it. One piece for every real host, so that the terminal and the window pause alike.
#pragma once

#include <deque>
#include <memory>

#include "console/host/host.h"
#include "console/host_support/tone_player.h"
#include "console/host_support/wall_time.h"

// The world's clocks a pause is taken off: seconds that never jump, and seconds since the epoch.
// A test gives clocks of its own.
struct WorldClocks {
  double (*monotonic_s)();
  double (*epoch_s)();
};
WorldClocks SystemClocks();

class PausedTime final : public TonePlayer {
 public:
  explicit PausedTime(WorldClocks clocks = SystemClocks()) : clocks_(clocks) {}

  // The player the tones go to, on the world's monotonic clock; nullptr for silence.
  void SetTones(std::unique_ptr<TonePlayer> tones) { tones_ = std::move(tones); }

  bool Paused() const { return paused_; }
  // Time stops for the game; what sounds stops. Nothing when already paused.
  void Hold();
  // Time runs on from where it stopped; the held tones sound on. Nothing when not paused.
  void Release();

  // The game's clocks: the world's less the time spent paused (standing still while paused).
  double Monotonic_s() const;
  WallTime Wall() const;
  double SecondsSinceMidnight();
  // The time spent paused so far, this pause included.
  double PausedSeconds() const;

  // The tone timeline on the game's monotonic clock, handed on to the world's.
  void Queue(const ToneEvent& tone) override;
  void Cut() override;
  void SetMuted(bool muted) override;
  void AtHostWait() override;

 private:
  void DropOver(double game_s);
  void HandOn(const ToneEvent& tone);

  std::unique_ptr<TonePlayer> tones_;
  WorldClocks clocks_;
  bool paused_ = false;
  double pausedAt_s_ = 0;         // on the world's monotonic clock
  double before_s_ = 0;           // paused before the present pause
  std::deque<ToneEvent> queued_;  // on the game's clock, not yet over: held at a pause
  MidnightCache midnight_;
};
