// A whole replay of any recording, as --replay runs it headless: it is refused before the run,
// or the game runs and ends (the same screens, a drift, a recording that ends early, the time
// limit); either way nothing is written outside the replay's own scratch folder, and that folder
// is gone afterwards.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "console/headless/headless_host.h"
#include "console/replay/recording_host.h"
#include "program/gorvane.h"
#include "program/pelloran.h"
#include "program/session.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

// The replays' temporary folder, inside the scratch folder: it must be empty after each run.
const std::string& TemporaryFolder() {
  static const std::string folder = [] {
    const std::string path = ScratchFolder() + "/tmp";
    std::filesystem::create_directory(path);
    ::setenv("TMPDIR", path.c_str(), 1);
    return path;
  }();
  return folder;
}

bool Empty(const std::string& folder) {
  return std::filesystem::directory_iterator(folder) == std::filesystem::directory_iterator();
}

}  // namespace

const std::vector<std::string_view> FuzzFloor = {"refused", "the same to the end", "ends early",
                                                 "drifted", "the time limit"};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& temporary = TemporaryFolder();
  const std::string_view text = BytesOf(data, size);
  PutScratch("sent.rec", text);
  const ProgramInfo& program =
      text.rfind("recording of pelloran", 0) == 0 ? PelloranProgram : GorvaneProgram;
  CommandLine line;
  line.headless = true;
  line.replayFile = ScratchFolder() + "/sent.rec";
  Session session;
  std::string error;
  if (PrepareSession(line, program, session, error) != ExitStatus::Ok) {
    FUZZ_CHECK(!error.empty());
    FuzzReached("refused");
  } else {
    HeadlessOptions options;
    options.maxSeconds = 300;  // of the replay's own clock: a recording's end may be far off
    HeadlessHost host(std::move(options));
    const ProgramEnd end = RunSession(session, host, program);
    FUZZ_CHECK(end.signal == 0);
    if (end.exitStatus == ExitStatus::ReplayDrift) {
      FuzzReached("drifted");
    } else if (end.exitStatus == ExitStatus::HeadlessLimit) {
      FuzzReached("the time limit");
    } else if (end.exitStatus == ExitStatus::Ok &&
               end.message.find("ends early") != std::string::npos) {
      FuzzReached("ends early");
    } else if (end.exitStatus == ExitStatus::Ok) {
      FUZZ_CHECK(end.message.find("the same") != std::string::npos);
      FuzzReached("the same to the end");
    } else {
      FUZZ_CHECK(end.exitStatus == ExitStatus::Error && !end.message.empty());
    }
  }
  FUZZ_CHECK(Empty(temporary));
  FUZZ_CHECK(ScratchEntries() == 2);  // the recording and the temporary folder, nothing else
  return 0;
}
