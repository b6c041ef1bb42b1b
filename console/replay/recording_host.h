// Recording a run, and replaying one: hosts around the front-end that plays it.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "console/replay/recording.h"
#include "console/replay/ticked_host.h"

// Writes a recording of the run: the header, each key the console takes, the screen's checksum
// where it changed at a check, and the end.
class RecordingHost final : public TickedHost {
 public:
  // `header` names the program and holds the score files as they are; the start time and the
  // display come from `below`.
  RecordingHost(Host& below, Recording header);
  ~RecordingHost() override;
  RecordingHost(const RecordingHost&) = delete;
  RecordingHost& operator=(const RecordingHost&) = delete;

  // Creates the file and writes the header; false with `error` when it cannot.
  bool Open(const std::string& path, std::string& error);
  void PumpInput(KeyQueue& keys) override;
  void Shutdown() override;
  // Writes the end line: `finished` when the game ended by itself. False when the file could
  // not be written.
  bool Finish(bool finished);

 private:
  RecordingHost(Host& below, Recording stamped, int);
  void AtWait(bool checkDue) override;
  WaitReason ReasonBelow(WaitReason reason) const override { return reason; }
  bool KeysWaiting() const override { return !held_.keys.empty(); }
  void TakeInputBelow() override { below_.PumpInput(held_); }
  void Write(const std::string& line, bool flush);

  Recording header_;
  std::FILE* out_ = nullptr;
  KeyQueue held_;  // typed below, waiting for the first key read of a tick
  bool wroteScreen_ = false;
  std::uint64_t lastScreen_ = 0;
  RecordedEnd end_;
};

// Plays a recording back: its start time, display and keys, and stops the run with exit status
// 4 at the first screen check that differs from it. A recording without its end line is followed
// to its last line, and the replay then says that it ends early (status 0: every screen it holds
// matched). A stop signal noted by CatchStopSignals ends the run at the next wait.
class ReplayHost final : public TickedHost {
 public:
  // `name` is how messages call the recording (its file name).
  ReplayHost(Host& below, Recording recording, std::string name);

  void PumpInput(KeyQueue& keys) override;
  void Shutdown() override;
  // How the run ended, once the program returned: a game that ended by itself is held against
  // the recording's end. `program` starts the message.
  ProgramEnd Conclude(const ProgramEnd& end, std::string_view program) const;

 private:
  void AtWait(bool checkDue) override;
  WaitReason ReasonBelow(WaitReason reason) const override;
  void TakeInputBelow() override;
  [[noreturn]] void Drift(const std::string& what) const;
  // Ends the run by a stop signal noted since the replay began.
  void EndIfStopped() const;
  // What a replay says at the end of a recording cut short, the last tick it speaks of.
  std::string EndsEarly(std::int64_t tick) const;

  Recording recording_;
  std::string name_;
  std::size_t nextKey_ = 0;
  std::size_t nextScreen_ = 0;
  bool haveExpected_ = false;
  std::uint64_t expected_ = 0;
  std::int64_t lastTick_ = 0;  // the last tick the recording speaks of
  RecordedEnd end_;
};
