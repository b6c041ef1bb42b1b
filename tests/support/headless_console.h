// A console started on a headless host, for tests: a virtual clock, scripted keys, and the
// screen's rows as text.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/console.h"
#include "console/headless/headless_host.h"
#include "console/headless/screen_dump.h"

inline HeadlessOptions TestOptions(const std::string& keys = "",
                                   const std::string& start = "2000-01-01 12:00:00") {
  HeadlessOptions options;
  std::string error;
  EXPECT_TRUE(ParseStartTime(start, options.start)) << start;
  EXPECT_TRUE(ParseKeyScript(keys, options.keys, error)) << error;
  return options;
}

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
  double Seconds() const { return static_cast<double>(host.elapsed_us) / 1e6; }

  HeadlessHost host;
};
