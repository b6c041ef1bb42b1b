// The headless tone log: kept only when it is asked for, and streamed to its file so that a long
// run with sound holds no more than the tones a stop may still cut short.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "console/console.h"
#include "console/headless/headless_host.h"
#include "tests/support/test_folder.h"

namespace {

// Lets `seconds` of virtual time pass by polling the clock, as the games do.
void Pass(double seconds) {
  const float until = ClockSeconds() + static_cast<float>(seconds);
  while (ClockSeconds() < until) {
  }
}

// Tones one after another, then a queue of background tones stopped halfway: what a game with
// sound on does, again and again. Returns the most tones the host held at any point.
std::size_t PlayALongTune(HeadlessHost& host, int rounds) {
  std::size_t most = 0;
  for (int round = 0; round < rounds; ++round) {
    PlayMusic("MF");
    for (int k = 0; k < 20; ++k) PlayTone(200 + 10 * k, 0.5);
    PlayMusic("MB L16 CDEFGABCDEFGABCDEFGAB");
    most = std::max(most, host.TonesHeld());
    Pass(0.3);
    PlayTone(440, 0);  // stops what is queued, cuts the tone sounding
    most = std::max(most, host.TonesHeld());
  }
  return most;
}

std::filesystem::path Folder() {
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("tone_log_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  return folder;
}

TEST(ToneLog, WithoutATonesFileNoToneIsKept) {
  HeadlessHost host{HeadlessOptions{}};
  StartConsole(host);
  PlayALongTune(host, 50);
  StopConsole();
  EXPECT_EQ(host.toneLog.size(), 0u);
  EXPECT_EQ(host.TonesHeld(), 0u);
}

// The streamed file says exactly what a kept log says, stops included, while the host holds no
// more than the console's queue; the file is written as the run goes, not only at its end.
TEST(ToneLog, TheTonesFileIsStreamedAndMatchesTheKeptLog) {
  const std::filesystem::path folder = Folder();
  HeadlessOptions streamed;
  streamed.tonesFile = (folder / "tones").string();
  HeadlessHost host{streamed};
  StartConsole(host);
  const std::size_t most = PlayALongTune(host, 200);
  StopConsole();
  std::uintmax_t writtenSoFar = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().rfind(".tones.", 0) == 0) writtenSoFar = entry.file_size();
  }
  std::vector<std::string> errors;
  ASSERT_TRUE(host.WriteDumps(Model(), errors)) << errors.front();

  HeadlessOptions kept;
  kept.keepToneLog = true;
  HeadlessHost keeper{kept};
  StartConsole(keeper);
  PlayALongTune(keeper, 200);
  StopConsole();
  std::string expected = "start_s\tfrequency_hz\tsounding_s\tsilent_s\n";
  char line[128];
  for (const ToneEvent& tone : keeper.toneLog) {
    std::snprintf(line, sizeof line, "%.6f\t%.0f\t%.6f\t%.6f\n", tone.start_s, tone.frequency_hz,
                  tone.sounding_s, tone.silent_s);
    expected += line;
  }
  EXPECT_EQ(ReadWholeFile(folder / "tones"), expected);
  EXPECT_GT(keeper.toneLog.size(), 4000u);
  EXPECT_LE(most, 33u) << "the console's queue of 32, and the one sounding";
  EXPECT_GE(writtenSoFar, 64u * 1024) << "the log reaches its file while the run goes on";
  std::filesystem::remove_all(folder);
}

}  // namespace
