// A recording of a run as a small text file: the start time, what the display could show, the
// score files as they were, each key with the clock tick at which the console took it, a screen
// checksum whenever it changed at a check, and how the run ended.
//
//   recording of gorvane 0.1.0
//   start 2000-01-01 12:00:00.000000
//   display text-40 yes text-80 yes palette yes graphics yes
//   checks every 1 ticks
//   file GORVANE.TOP 31322d32 ...          (the bytes in hex, or "none")
//   0 screen 9a3c01f2d4e5b677
//   57 key 0d                              (the key text in hex: 0d Enter, 0048 Up)
//   4410 end 0 finished 77d1e0a3c4b59a10   (or "4410 end 1 stopped")
//
// Ticks count the console's 1/18.2 s clock ticks since the start.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "console/host_support/shown_text.h"

// A start time to the microsecond.
struct RecordedStart {
  int year = 2000;
  int month = 1;
  int day = 1;
  std::int64_t sinceMidnight_us = 12 * 3600 * std::int64_t{1000000};
};

// What the display answered when the recording began; a replay answers the same.
struct RecordedDisplay {
  bool text40 = true;
  bool text80 = true;
  bool palette = true;
  bool graphics = true;
};

struct RecordedFile {
  std::string name;
  bool present = false;
  std::string bytes;
};

struct RecordedKey {
  std::int64_t tick = 0;
  std::string text;  // as ReadKey returns it
};

struct RecordedScreen {
  std::int64_t tick = 0;
  std::uint64_t checksum = 0;
};

// Where and how the run ended: after `waitsInTick` waits in tick `tick`, by itself (with the
// final screen's checksum) or stopped (a key script used up, a signal, a closed terminal).
struct RecordedEnd {
  bool known = false;  // false for a recording cut short by a crash
  std::int64_t tick = 0;
  int waitsInTick = 0;
  bool finished = false;
  std::uint64_t checksum = 0;
};

struct Recording {
  std::string program;
  std::string version;
  RecordedStart start;
  RecordedDisplay display;
  int checkEveryTicks = 1;
  std::vector<RecordedFile> files;
  std::vector<RecordedKey> keys;        // by tick; keys of one tick in the order typed
  std::vector<RecordedScreen> screens;  // by tick
  RecordedEnd end;
};

// The lines before the first tick, each ended by "\n".
std::string RecordingHeader(const Recording& recording);
std::string KeyLine(const RecordedKey& key);
std::string ScreenLine(const RecordedScreen& screen);
std::string EndLine(const RecordedEnd& end);

// A recording taken a piece at a time, so that a file is never held whole: each line is read
// as soon as it is whole. Lines may be moved by hand: keys and screens are put in tick order
// (keys of one tick keep their order). A last line without its line end is a recording cut
// short in that line (the run that wrote it was killed): it is dropped when it cannot be read.
class RecordingReader {
 public:
  // Adds the next bytes; false with `error` naming the line at fault.
  bool Add(std::string_view bytes, std::string& error);
  // Says that no more bytes follow and hands over the recording; false with `error` when it is
  // not one.
  bool Finish(Recording& recording, std::string& error);

 private:
  bool Line(std::string_view line, std::string& error);

  Recording recording_;
  std::string pending_;  // the start of a line not yet whole
  int number_ = 0;       // of the last line read
};

// Reads a whole recording text; false with `error` naming the line at fault.
bool ParseRecording(std::string_view text, Recording& recording, std::string& error);

// The console's clock ticks from midnight of the start day to `us` microseconds after it.
inline std::int64_t ClockTicksAt(std::int64_t us) { return us * 182 / 10000000; }

// "3:05.2": minutes and seconds, to put a tick in terms a player can find in a game; any tick
// a recording can name, up to the largest count.
std::string TickTime(std::int64_t tick);
