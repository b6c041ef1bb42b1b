// The clock of recordings and replays, and the pacing of the front-end below.
#include "console/replay/ticked_host.h"

#include <algorithm>
#include <cmath>

#include "console/replay/screen_checksum.h"

namespace {

// Further behind than this (a long computation, a suspended process, a terminal held while too
// small), the pacing starts afresh from now instead of racing to catch up.
constexpr double CatchUpLimit_s = 0.25;
// The longest sleep below in one go.
constexpr double PaceSlice_s = 0.1;

}  // namespace

RecordedStart StartOf(Host& host) {
  const WallTime now = host.WallClock();
  RecordedStart start{now.year, now.month, now.day,
                      std::llround(now.secondsSinceMidnight * MicrosPerSecond)};
  start.sinceMidnight_us = std::clamp<std::int64_t>(start.sinceMidnight_us, 0, MicrosPerDay - 1);
  return start;
}

RecordedDisplay DisplayOf(Host& host) {
  return {host.CanShowColourText(40), host.CanShowColourText(80), host.CanSetPalette(),
          host.CanShowGraphics()};
}

TickedHost::TickedHost(Host& below, const RecordedStart& start, const RecordedDisplay& display,
                       int checkEveryTicks)
    : below_(below),
      belowIsReal_(below.Clock() == ClockKind::Real),
      display_(display),
      checkEveryTicks_(std::max(checkEveryTicks, 1)),
      time_{start.year, start.month, start.day, start.sinceMidnight_us, 0} {
  if (belowIsReal_) offset_s_ = below_.NowMonotonic();
}

void TickedHost::Present(const ConsoleModel& model) {
  presented_ = true;
  below_.Present(model);
}

double TickedHost::NowMonotonic() { return time_.Monotonic_s(); }

WallTime TickedHost::WallClock() { return time_.Wall(); }

std::int64_t TickedHost::Tick() const {
  return ClockTicksAt(time_.startSinceMidnight_us + time_.elapsed_us) -
         ClockTicksAt(time_.startSinceMidnight_us);
}

bool TickedHost::FirstReadOfTick() {
  if (readTick_ == Tick()) return false;
  readTick_ = Tick();
  return true;
}

std::uint64_t TickedHost::ScreenNow() {
  if (presented_) screen_ = ScreenChecksum(Model());
  presented_ = false;
  return screen_;
}

void TickedHost::WaitUntil(double deadline_s, WaitReason reason) {
  if (waitTick_ != Tick()) {
    waitTick_ = Tick();
    waitsInTick_ = 0;
  }
  const bool checkDue = Tick() >= nextCheckTick_;
  if (checkDue) nextCheckTick_ = Tick() + checkEveryTicks_;
  AtWait(checkDue);
  const auto deadline_us = static_cast<std::int64_t>(std::ceil(deadline_s * MicrosPerSecond));
  const std::int64_t target_us = std::max(time_.elapsed_us, deadline_us);
  if (belowIsReal_) {
    Pace(target_us, reason);
  } else {
    KeepStep(target_us, reason);
  }
  time_.elapsed_us = target_us;
  ++waitsInTick_;
}

// A clock below that moves only in its waits jumps to the same microsecond as ours. A wait below
// may return at once to hand over a scripted key; the next one moves its clock.
void TickedHost::KeepStep(std::int64_t target_us, WaitReason reason) {
  const double deadline_s = (static_cast<double>(target_us) - 0.5) / MicrosPerSecond;
  while (std::llround(below_.NowMonotonic() * MicrosPerSecond) < target_us) {
    below_.WaitUntil(deadline_s, ReasonBelow(reason));
  }
}

// A real clock below: sleep there until it reaches our deadline. A key wait ends early when
// keys are waiting, and our clock then runs at most that one wait ahead.
void TickedHost::Pace(std::int64_t target_us, WaitReason reason) {
  const double target_s = static_cast<double>(target_us) / MicrosPerSecond + offset_s_;
  if (below_.NowMonotonic() > target_s + CatchUpLimit_s) {
    offset_s_ = below_.NowMonotonic() - static_cast<double>(target_us) / MicrosPerSecond;
    return;
  }
  while (below_.NowMonotonic() < target_s) {
    if (reason == WaitReason::Key && KeysWaiting()) return;
    // In slices, so that what the input below brings (a stop signal) is seen within one.
    below_.WaitUntil(std::min(target_s, below_.NowMonotonic() + PaceSlice_s), ReasonBelow(reason));
    TakeInputBelow();
  }
}

bool TickedHost::CanShowColourText(int columns) {
  return columns == 40 ? display_.text40 : display_.text80;
}
bool TickedHost::CanSetPalette() { return display_.palette; }
bool TickedHost::CanShowGraphics() { return display_.graphics; }

void TickedHost::PlaySound(const ToneEvent& tone) {
  ToneEvent below = tone;
  below.start_s += offset_s_;
  below_.PlaySound(below);
}

void TickedHost::StopSounds() { below_.StopSounds(); }

void TickedHost::Shutdown() {
  if (shutDown_) return;
  shutDown_ = true;
  below_.Shutdown();
}
