// Crash safety of the score file: a process saving GORVANE.TOP again and again is killed with
// SIGKILL at random moments, and after every kill the file holds the old or the new record,
// whole; a save whose write, flush or rename the system refuses keeps the old file and the
// program says why; and two programs saving the same file at once never break each other's save.
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "arena/state.h"
#include "arena/top_score.h"
#include "console/console.h"
#include "console/files/file_faults.h"
#include "console/headless/headless_host.h"
#include "program/gorvane.h"
#include "tests/support/program_runs.h"

namespace {

// The record of a score as the game writes it at the headless start time.
std::string RecordLine(long score) {
  return "01-01-2000, 12:00:00, " + std::to_string(score) + " \r\n";
}

// What a saving process tells the test, in memory both processes share.
struct SaveProgress {
  std::atomic<long> started{0};    // the score of the save under way (or the last one)
  std::atomic<long> completed{0};  // the score of the last save that returned
  std::atomic<bool> inSave{false};
  std::atomic<long> saves{0};
};

SaveProgress* SharedProgress() {
  void* memory = ::mmap(nullptr, sizeof(SaveProgress), PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) return nullptr;
  return new (memory) SaveProgress;
}

// The child's whole life: gorvane's StoreTopScore on a console of its own, `count` times
// (for ever when 0) from `first` on. A failed save is a fatal stop, which exits with 1.
[[noreturn]] void SaveRecords(const std::string& folder, SaveProgress& progress, long first,
                              long count) {
  HeadlessHost host{HeadlessOptions{}};
  StartConsole(host);
  SetFileFolder(folder);
  gorvane::ResetGorvaneState();
  for (long score = first; count == 0 || score < first + count; ++score) {
    progress.started = score;
    progress.inSave = true;
    gorvane::StoreTopScore(static_cast<float>(score));
    progress.inSave = false;
    progress.completed = score;
    ++progress.saves;
  }
  std::_Exit(0);
}

int TemporariesIn(const std::filesystem::path& folder) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    count += entry.path().filename().string().rfind(".GORVANE.TOP.", 0) == 0;
  }
  return count;
}

long KillsWanted() {
  const char* asked = std::getenv("CRASH_KILLS");
  return asked != nullptr ? std::atol(asked) : 300;
}

struct CrashSafety : ::testing::Test {
  CrashSafety() : folder(FreshGameFolder() / "scores") {}
  ~CrashSafety() override {
    ClearFileFailures();
    std::filesystem::remove_all(folder.parent_path());
  }
  std::filesystem::path folder;
};

TEST_F(CrashSafety, AKilledSaveLeavesTheOldOrTheNewRecordWhole) {
  SaveProgress* progress = SharedProgress();
  ASSERT_NE(progress, nullptr);
  WriteWholeFile(folder / "GORVANE.TOP", RecordLine(0));
  std::mt19937 random(20261224);
  const long kills = KillsWanted();
  long insideASave = 0;
  int mostTemporaries = 0;
  for (long kill = 0; kill < kills; ++kill) {
    const long first = progress->started + 1;
    progress->saves = 0;
    const pid_t saver = ::fork();
    ASSERT_GE(saver, 0);
    if (saver == 0) SaveRecords(folder.string(), *progress, first, 0);
    // Once it saves, at a random moment within the next few saves.
    while (progress->saves == 0 && ::waitpid(saver, nullptr, WNOHANG) == 0) {
      std::this_thread::yield();
    }
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
    ::kill(saver, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(saver, &status, 0), saver);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saver ended by itself, with " << status;
    insideASave += progress->inSave ? 1 : 0;
    const std::string content = ReadWholeFile(folder / "GORVANE.TOP");
    ASSERT_TRUE(content == RecordLine(progress->completed) ||
                content == RecordLine(progress->started))
        << "kill " << kill << ": \"" << content << "\" while saving " << progress->started
        << " after " << progress->completed;
    // Its own temporary, and one of the save before when the killed one had not yet cleared it.
    mostTemporaries = std::max(mostTemporaries, TemporariesIn(folder));
  }
  EXPECT_LE(mostTemporaries, 2);
  const pid_t last = ::fork();
  if (last == 0) SaveRecords(folder.string(), *progress, progress->started + 1, 1);
  int status = 0;
  ::waitpid(last, &status, 0);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(TemporariesIn(folder), 0) << "the next save clears what killed saves left";
  std::printf("%ld kills, %ld of them inside a save\n", kills, insideASave);
  EXPECT_GT(insideASave, kills / 2) << "the kills should land while the file is being saved";
}

// Two programs saving the same file at once: each save of each one succeeds (a save in progress
// is never taken for a killed one), and what stays is a whole record of one of them.
TEST_F(CrashSafety, TwoProgramsSavingAtOnceNeverBreakEachOthersSave) {
  SaveProgress* progress = SharedProgress();
  ASSERT_NE(progress, nullptr);
  pid_t savers[2];
  for (int k = 0; k < 2; ++k) {
    savers[k] = ::fork();
    ASSERT_GE(savers[k], 0);
    if (savers[k] == 0) SaveRecords(folder.string(), progress[0], 1000 + 10000 * k, 300);
  }
  for (const pid_t saver : savers) {
    int status = -1;
    ::waitpid(saver, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed: " << status;
  }
  const std::string content = ReadWholeFile(folder / "GORVANE.TOP");
  EXPECT_TRUE(content == RecordLine(1299) || content == RecordLine(11299)) << content;
  EXPECT_EQ(TemporariesIn(folder), 0);
}

struct RefusedCase {
  const char* name;
  FileCall call;
  int error;
  const char* said;  // the console's words for the error
};

// Names the case in test output.
void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class RefusedSave : public ::testing::TestWithParam<RefusedCase> {
 protected:
  void TearDown() override { ClearFileFailures(); }
};

// A whole game whose new top score cannot be saved: the program stops with the console's
// message naming the error (status 1), and the old record is there, whole, with no temporary.
TEST_P(RefusedSave, TheOldRecordSurvivesAndTheProgramSaysWhy) {
  const RefusedCase& c = GetParam();
  const auto folder = FreshGameFolder();
  const std::string old = RecordLine(100);
  WriteWholeFile(folder / "scores" / "GORVANE.TOP", old);
  InjectFileFailure(c.call, c.error);
  const GameRun run = RunHeadlessGame(GorvaneProgram, folder, "n y a a a a y wait:300 n");
  ClearFileFailures();
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.errors.find(std::string("gorvane: ") + c.said), std::string::npos) << run.errors;
  EXPECT_NE(run.errors.find("GORVANE.TOP"), std::string::npos) << run.errors;
  EXPECT_EQ(ReadWholeFile(folder / "scores" / "GORVANE.TOP"), old);
  EXPECT_EQ(TemporariesIn(folder / "scores"), 0);
  std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, RefusedSave,
    ::testing::Values(
        RefusedCase{"DiskFullWriting", FileCall::Write, ENOSPC, "Disk full (error 61)"},
        RefusedCase{"IOErrorWriting", FileCall::Write, EIO, "Device I/O error (error 57)"},
        RefusedCase{"FlushFails", FileCall::Sync, EIO, "Device I/O error (error 57)"},
        RefusedCase{"FlushFindsTheDiskFull", FileCall::Sync, ENOSPC, "Disk full (error 61)"},
        RefusedCase{"RenameRefused", FileCall::Rename, EACCES, "Permission denied (error 70)"},
        RefusedCase{"ReadOnlyFolder", FileCall::CreateTemporary, EROFS,
                    "Permission denied (error 70)"},
        RefusedCase{"ModeRefused", FileCall::ChangeMode, EPERM, "Permission denied (error 70)"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
