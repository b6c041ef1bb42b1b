// A host around the front-end that runs the console on a clock of its own, as the headless host
// does: time moves only at waits, to each wait's deadline, and keys are handed over only at the
// first key read of a clock tick. So the same keys at the same ticks give the same game, screen
// for screen, on any front-end. A front-end below with a real clock is paced to this clock; one
// whose time moves only in its waits (headless) keeps step with it.
#pragma once

#include <cstdint>

#include "console/host/host.h"
#include "console/host_support/virtual_clock.h"
#include "console/replay/recording.h"

class TickedHost : public Host {
 public:
  TickedHost(Host& below, const RecordedStart& start, const RecordedDisplay& display,
             int checkEveryTicks);

  void Present(const ConsoleModel& model) override;
  double NowMonotonic() override;
  WallTime WallClock() override;
  void WaitUntil(double deadline_s, WaitReason reason) final;
  // The clock moves only at the waits, tick by tick, as on the headless host: a recording and its
  // replay meet the same waits whatever the host below.
  ClockKind Clock() const override { return ClockKind::Ticked; }
  bool CanShowColourText(int columns) override;
  bool CanSetPalette() override;
  bool CanShowGraphics() override;
  std::string DisplayAdvice() override { return below_.DisplayAdvice(); }
  void PlaySound(const ToneEvent& tone) override;
  void StopSounds() override;
  void Shutdown() override;

 protected:
  // Ticks since the start.
  std::int64_t Tick() const;
  // Waits already made in the current tick: with Tick(), where a run is.
  int WaitsInTick() const { return waitTick_ == Tick() ? waitsInTick_ : 0; }
  // Called at every key read: true at the first one of a tick, the only point where keys are
  // handed over. A key that comes from below later in a tick waits for the next tick, so that
  // where it lands never depends on when it was typed within a tick.
  bool FirstReadOfTick();
  // The checksum of the screen as last presented.
  std::uint64_t ScreenNow();

  // At each wait, before time moves; `checkDue` says a screen check falls here.
  virtual void AtWait(bool checkDue) = 0;
  // What the front-end below is asked to wait for.
  virtual WaitReason ReasonBelow(WaitReason reason) const = 0;
  // Whether a key wait may end before its deadline: keys are waiting to be handed over.
  virtual bool KeysWaiting() const { return false; }
  // Takes the input of the front-end below (it serves its own keys, such as F9, there too).
  virtual void TakeInputBelow() = 0;

  Host& below_;

 private:
  void KeepStep(std::int64_t target_us, WaitReason reason);
  void Pace(std::int64_t target_us, WaitReason reason);

  bool belowIsReal_;  // the clock below runs on its own: pace to it; otherwise keep step
  RecordedDisplay display_;
  int checkEveryTicks_;
  VirtualClock time_;    // from the recorded start
  double offset_s_ = 0;  // the real-time clock below, less ours
  std::int64_t waitTick_ = -1;
  int waitsInTick_ = 0;
  std::int64_t nextCheckTick_ = 0;
  std::int64_t readTick_ = -1;
  bool presented_ = true;
  std::uint64_t screen_ = 0;
  bool shutDown_ = false;
};

// What the front-end answers now: its wall clock as a start time, and what it can show.
RecordedStart StartOf(Host& host);
RecordedDisplay DisplayOf(Host& host);
