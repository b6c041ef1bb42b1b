// What a front-end must provide to the console: presenting the model, feeding keys, telling the
// time, waiting, and sounding the tone timeline. Optional extras have do-nothing defaults.
// A host never ends the process: when the run cannot go on (a time limit, a used-up key
// script, a hang-up, a closed input, a signal), it calls EndRun (console/host/run.h).
#pragma once

#include <string>

#include "console/host/model.h"
#include "console/host/run.h"

// The wall clock as the games see it: a date and the seconds since local midnight.
struct WallTime {
  int year = 2000;
  int month = 1;
  int day = 1;
  double secondsSinceMidnight = 0;
};

// How a host's clock moves. Virtual: only inside WaitUntil, jumping to its deadline (headless).
// Ticked: only inside WaitUntil too, to each deadline, and paced to the host below it (the
// recording and replay host). Real: on its own, as the world's time does (terminal, window).
enum class ClockKind { Virtual, Ticked, Real };

// Why the console is waiting: for the clock to move, for a key, or for room in the tone queue.
enum class WaitReason { Clock, Key, Sound };

struct Host {
  virtual ~Host() = default;

  // Called before every wait and at the end, when the model has changed since the last call.
  // Shows the text cells or the pixel plane; must not change the model.
  virtual void Present(const ConsoleModel& model) = 0;

  // Called before every key read. Appends keys typed since the last call to `keys` (key texts as
  // ReadKey returns them); Push drops keys when the type-ahead is full.
  virtual void PumpInput(KeyQueue& keys) = 0;

  // Seconds on a clock that never jumps. Any origin; only differences count.
  virtual double NowMonotonic() = 0;

  // The local date and time.
  virtual WallTime WallClock() = 0;

  // WallClock().secondsSinceMidnight alone, for the clock polls, which ask for nothing else; a
  // host overrides it when it can answer without date arithmetic.
  virtual double SecondsSinceMidnight() { return WallClock().secondsSinceMidnight; }

  // How the host's clock moves. When time moves only inside WaitUntil (Virtual, Ticked), the
  // console waits through each clock tick in turn, as the program's polls would, so that keys
  // and time limits fall on the same waits; a host with a Real clock is asked to sleep once up
  // to the reading awaited, and at a wait for keys alone, to sleep until input.
  virtual ClockKind Clock() const { return ClockKind::Real; }

  // Returns when NowMonotonic() reaches `deadline_s` or input arrives, whichever is first; may
  // return early. A real host sleeps here; a virtual clock jumps.
  virtual void WaitUntil(double deadline_s, WaitReason reason) = 0;

  // Whether the display can show colour text of that width; SetTextWidth fails when not.
  virtual bool CanShowColourText(int /*columns*/) { return true; }
  // Whether the display can show 64-colour palettes; SetPalette fails when not.
  virtual bool CanSetPalette() { return true; }
  // Whether the display can show the 640 x 350 graphics screen; SetScreenMode fails when not.
  virtual bool CanShowGraphics() { return true; }

  // What a player can do about what this display lacks of the three above: one clause for
  // standard error, such as another terminal type to try; empty when it lacks nothing.
  virtual std::string DisplayAdvice() { return {}; }

  // A sound of the tone timeline was queued; it starts at tone.start_s on NowMonotonic's clock.
  virtual void PlaySound(const ToneEvent& /*tone*/) {}
  // Everything queued or sounding stops now.
  virtual void StopSounds() {}

  // Called once when the console stops or the program ends in any way (also from a fatal stop).
  // Restores the terminal or closes the window. Must be safe to call twice.
  virtual void Shutdown() {}
};
