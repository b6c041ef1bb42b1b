// The running console's private state, shared by the console's own source files only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/host/host.h"
#include "console/host/model.h"
#include "console/status.h"

struct ConsoleRuntime {
  ConsoleModel model;
  Host* host = nullptr;
  bool errorTrap = false;
  bool insideRun = false;  // RunConsoleProgram is running: an end unwinds to it
  std::string programName = "console";
  std::vector<std::string> endNotes;  // said at the end (SayAtEnd), in full

  // Idle detection: a poll that repeats the previous poll's answer, with nothing drawn in
  // between, makes the next identical poll wait on the host first.
  float lastClockReading = -1;
  bool clockStalled = false;
  bool lastKeyEmpty = false;
  bool keyStalled = false;
  // A loop that draws on every poll never looks idle; these count repeated answers since the
  // last host wait, whatever is drawn, so such a loop still waits when it spins too long.
  float lastRawClockReading = -1;
  int clockRepeats = 0;
  int emptyKeyReads = 0;
  // The host's clock instant last read and the clock reading it gives.
  double readingInstant_s = -1;
  float readingAtInstant = 0;
  // The program read the clock since the last host wait: a key wait then keeps to clock ticks.
  bool clockReadSinceWait = false;
};

// Polls with the same answer in a row, drawing or not, after which the next one waits.
inline constexpr int BusyPollLimit = 256;

ConsoleRuntime& Runtime();

// Reports a failure: a fatal stop naming the error unless the caller trapped errors.
Status Fail(Status status, std::string_view detail = {});

// Records that something visible changed (so the host presents it) and ends any idle streak.
void MarkChanged();

// Presents pending changes, then lets the host wait until `deadline_s` on its monotonic clock.
void WaitOnHost(double deadline_s, WaitReason reason);

// Waits until the next 1/18.2 s clock tick boundary (or input, for key waits).
void WaitForNextClockTick(WaitReason reason);

// The wall-clock reading of the host in seconds since midnight, unrounded.
double WallSecondsSinceMidnight();

// How long a wait for keys alone may sleep on a host with a real clock: input ends it anyway.
inline constexpr double KeyOnlyWait_s = 60;

// Resets the parts of the model kept by the other source files (tones, files, graphics).
void ResetTones();
void ResetFiles();

// Graphics-mode text: draws the glyph of the text cell (row, column) into the pixel plane, and
// scrolls the pixel rows of text rows 1-24 up by one cell.
void PaintGraphicsCell(int row, int column);
// The same for the cells of `row` from `firstColumn` to `lastColumn`, a pixel line at a time.
void PaintGraphicsCells(int row, int firstColumn, int lastColumn);
void ScrollGraphicsTextRows();
void ClearGraphicsPlane();
