// The headless host: a virtual clock, scripted keys and dumps of the screen and the tones.
// A whole game runs on it in a fraction of a second of real time.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "console/files/atomic_file.h"
#include "console/headless/key_script.h"
#include "console/headless/scripted_keys.h"
#include "console/headless/start_time.h"
#include "console/host/host.h"
#include "console/host_support/virtual_clock.h"

struct HeadlessOptions {
  WallTime start{2000, 1, 1, 12 * 3600.0};
  std::vector<ScriptStep> keys;
  int keysStream = -1;  // a descriptor the keys are read from as the run needs them, after `keys`
  std::string keysName = "-";    // the stream's name in messages
  bool closeKeysStream = false;  // the host closes the stream at its end (not standard input)
  std::string screenFile;        // text dump written at the end, when set
  std::string pngFile;           // picture written at the end, when set
  std::string tonesFile;         // tone log streamed there, when set
  bool keepToneLog = false;      // keep every tone in HeadlessHost::toneLog (for tests)
  double maxSeconds = 7200;
};

struct HeadlessHost : Host {
  explicit HeadlessHost(HeadlessOptions options);
  ~HeadlessHost() override;
  HeadlessHost(const HeadlessHost&) = delete;
  HeadlessHost& operator=(const HeadlessHost&) = delete;

  void Present(const ConsoleModel& model) override;
  void PumpInput(KeyQueue& keys) override;
  double NowMonotonic() override;
  WallTime WallClock() override;
  double SecondsSinceMidnight() override;
  ClockKind Clock() const override { return ClockKind::Virtual; }
  void WaitUntil(double deadline_s, WaitReason reason) override;
  void PlaySound(const ToneEvent& tone) override;
  void StopSounds() override;

  // Writes the dumps of `model` that were asked for, however the run ended, each as an atomic
  // file, and finishes the tone log; false with a line in `errors` for each one that could not
  // be written. Called once, at the end.
  bool WriteDumps(const ConsoleModel& model, std::vector<std::string>& errors);

  // The tones held in memory now: every tone when the log is kept, otherwise only those that a
  // stop may still cut short before they go to the tone log file.
  std::size_t TonesHeld() const { return toneLog.size() + unsettledTones_.size(); }

  // The virtual clock: the start time, and time.elapsed_us passed since.
  VirtualClock time;
  std::vector<ToneEvent> toneLog;  // only with keepToneLog
  int presents = 0;

 private:
  // Whether a step is left, reading more of a streamed script when the steps at hand are used;
  // a stream that cannot be read or holds a bad token ends the run.
  bool StepLeft();
  void EndAtScriptFault();
  // Streams the tones that can no longer change to the tone log file.
  void SettleTones(double now_s, bool all);
  void WriteToneText(bool flush);

  HeadlessOptions options_;
  ScriptedKeys script_;
  std::deque<ToneEvent> unsettledTones_;  // for the tone log file, not yet ended
  std::string toneText_;                  // lines not yet written to the file
  AtomicFile tonesOut_;
  std::string toneError_;  // the first failure of the tone log file
};
