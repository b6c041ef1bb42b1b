// A console started on a headless host, for tests: a virtual clock, scripted keys, keys typed
// ahead all at once, a count of the host waits, and the screen's rows as text.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "console/console.h"
#include "console/headless/headless_host.h"
#include "console/headless/screen_dump.h"

inline HeadlessOptions TestOptions(const std::string& keys = "",
                                   const std::string& start = "2000-01-01 12:00:00") {
  HeadlessOptions options;
  options.keepToneLog = true;
  std::string error;
  EXPECT_TRUE(ParseStartTime(start, options.start)) << start;
  EXPECT_TRUE(ParseKeyScript(keys, options.keys, error)) << error;
  return options;
}

// The headless host with a few test hooks.
struct TestHost : HeadlessHost {
  explicit TestHost(HeadlessOptions options) : HeadlessHost(std::move(options)) {}

  void PumpInput(KeyQueue& keys) override {
    while (!typeAhead.empty()) {
      keys.Push(typeAhead.front());
      typeAhead.pop_front();
    }
    HeadlessHost::PumpInput(keys);
  }
  void WaitUntil(double deadline_s, WaitReason reason) override {
    ++waits;
    if (atWait) atWait();
    HeadlessHost::WaitUntil(deadline_s, reason);
  }
  bool CanShowColourText(int columns) override { return columns != refusedColumns; }

  // Keys that land in the type-ahead together at the next key read, as if typed while busy.
  std::deque<std::string> typeAhead;
  // Host waits so far; each stands for a real host's sleep.
  int waits = 0;
  // Called at every host wait, before the virtual clock moves (to look at the screen mid-wait).
  std::function<void()> atWait;
  // A text width the display refuses (0: none).
  int refusedColumns = 0;
};

// Starts the console on a fresh headless host; the host lives as long as this object.
struct HeadlessConsole {
  explicit HeadlessConsole(const std::string& keys = "",
                           const std::string& start = "2000-01-01 12:00:00")
      : host(TestOptions(keys, start)) {
    StartConsole(host);
  }
  ~HeadlessConsole() { StopConsole(); }
  HeadlessConsole(const HeadlessConsole&) = delete;
  HeadlessConsole& operator=(const HeadlessConsole&) = delete;

  // Row `row` (from 1) as UTF-8 text, every cell one character.
  std::string Row(int row) const { return RowText(Model(), row); }
  std::string Attributes(int row) const { return RowAttributes(Model(), row); }
  double Seconds() const { return static_cast<double>(host.time.elapsed_us) / 1e6; }
  // Puts key texts into the type-ahead at once.
  void Type(std::initializer_list<std::string> keys) {
    for (const std::string& key : keys) host.typeAhead.push_back(key);
  }

  TestHost host;
};

// The key text of an extended key: the character 0, then the scan code.
inline std::string ExtendedKey(int scanCode) {
  return std::string{'\0', static_cast<char>(scanCode)};
}
