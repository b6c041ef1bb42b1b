// What a save does where the file system refuses its lock, and with a score file that is a
// symbolic link: each case in a folder of the test's own, links aimed at decoy files there.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/files/file_faults.h"
#include "tests/support/headless_console.h"
#include "tests/support/test_folder.h"

namespace {

struct AtomicFileTest : ::testing::Test {
  AtomicFileTest() : folder(FreshTestFolder("atomic_file").string()) { SetFileFolder(folder); }
  ~AtomicFileTest() override {
    ClearFileFailures();
    SetErrorTrap(false);
    CloseFile();
    std::filesystem::remove_all(folder);
  }

  std::string PathOf(const std::string& name) const { return folder + "/" + name; }
  std::string Contents(const std::string& name) const { return ReadWholeFile(PathOf(name)); }
  void Put(const std::string& name, const std::string& bytes) const {
    WriteWholeFile(PathOf(name), bytes);
  }
  // Every name in the folder, sorted: a temporary left behind shows here.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  // One whole save of one line; the first failure's status, or Ok.
  static Status Save(const std::string& name, const std::string& line) {
    Status status = OpenFile(name, FileMode::Writing);
    if (!Failed(status)) status = WriteLine({line}, FileStyle::Plain);
    const Status closed = CloseFile();
    return Failed(status) ? status : closed;
  }

  HeadlessConsole console;
  std::string folder;
};

// ---- A refused lock --------------------------------------------------------------------------

// Some network and FUSE file systems refuse flock(2). The save goes on without the lock (the
// rename alone keeps the file whole), again and again, and leaves no temporary; when the save
// then fails for a reason of its own, that reason is the one reported.
TEST_F(AtomicFileTest, WhereLocksAreRefusedTheSaveGoesOnWithoutOne) {
  const struct {
    const char* name;
    int lockError;
    FileCall alsoFails;
    int alsoError;  // 0: nothing else fails
    Status status;
  } cases[] = {
      {"no locks available", ENOLCK, FileCall::Write, 0, Status::Ok},
      {"locks not supported", EOPNOTSUPP, FileCall::Write, 0, Status::Ok},
      {"no lock call at all", ENOSYS, FileCall::Write, 0, Status::Ok},
      {"no locks and a full disk", ENOLCK, FileCall::Write, ENOSPC, Status::DiskFull},
      {"no locks and a refused rename", EOPNOTSUPP, FileCall::Rename, EACCES,
       Status::PermissionDenied},
  };
  SetErrorTrap(true);
  for (const auto& c : cases) {
    Put("GORVANE.TOP", "old\r\n");
    RefuseFileCalls(FileCall::Lock, c.lockError);
    for (int save = 1; save <= 3; ++save) {
      if (c.alsoError != 0) InjectFileFailure(c.alsoFails, c.alsoError);
      EXPECT_EQ(Save("GORVANE.TOP", "new " + std::to_string(save)), c.status)
          << c.name << ", save " << save;
      EXPECT_EQ(Entries(), std::vector<std::string>{"GORVANE.TOP"}) << c.name << ", save " << save;
    }
    ClearFileFailures();
    EXPECT_EQ(Contents("GORVANE.TOP"), c.status == Status::Ok ? "new 3\r\n" : "old\r\n") << c.name;
  }
}

// A lock refused for any other reason is a failed save that names that reason, and leaves
// neither a temporary nor a changed file.
TEST_F(AtomicFileTest, ALockRefusedForAnotherReasonFailsTheSaveNamingIt) {
  Put("GORVANE.TOP", "old\r\n");
  RefuseFileCalls(FileCall::Lock, EIO);
  EXPECT_EXIT(Save("GORVANE.TOP", "new"), ::testing::ExitedWithCode(1),
              "Device I/O error \\(error 57\\): .*GORVANE.TOP: .*Input/output error");
  SetErrorTrap(true);
  EXPECT_EQ(Save("GORVANE.TOP", "new"), Status::DeviceIOError);
  ClearFileFailures();
  EXPECT_EQ(Contents("GORVANE.TOP"), "old\r\n");
  EXPECT_EQ(Entries(), std::vector<std::string>{"GORVANE.TOP"});
}

// ---- Symbolic links --------------------------------------------------------------------------

// The score folder "scores" inside the test's folder, with a decoy file beside it that no save
// may touch: a link another user plants in a shared score folder must never turn a save into a
// write elsewhere.
struct ScoreLinkTest : AtomicFileTest {
  ScoreLinkTest() {
    std::filesystem::create_directory(PathOf("scores"));
    SetFileFolder(PathOf("scores"));
    Put("decoy", "decoy\r\n");
    Put("scores/REAL.TOP", "real\r\n");
  }
  std::string ScoreEntries() const {
    std::string names;
    for (const auto& entry : std::filesystem::directory_iterator(PathOf("scores"))) {
      names += entry.path().filename().string() + " ";
    }
    return names;
  }
  std::string LinkText() const {
    return std::filesystem::read_symlink(PathOf("scores/GORVANE.TOP")).string();
  }
  // Neither read nor written through: both opens are refused naming why, and the link, the file
  // it names, the decoy and the folder stay as they were.
  void ExpectRefused(const std::string& why, const std::string& namedFile) {
    const std::string link = LinkText();
    const std::string named = Contents(namedFile);
    const std::string entries = ScoreEntries();
    SetErrorTrap(true);
    EXPECT_EQ(OpenFile("GORVANE.TOP", FileMode::Reading), Status::PermissionDenied) << why;
    EXPECT_EQ(LinkRefusal(), "a symbolic link " + why + ", not followed");
    EXPECT_EQ(Save("GORVANE.TOP", "new"), Status::PermissionDenied) << why;
    EXPECT_EQ(LinkRefusal(), "a symbolic link " + why + ", not followed");
    EXPECT_EQ(LinkText(), link) << why;
    EXPECT_EQ(Contents(namedFile), named) << why;
    EXPECT_EQ(Contents("decoy"), "decoy\r\n") << why;
    EXPECT_EQ(ScoreEntries(), entries) << why << ": no temporary left";
  }
};

// A link of the player's own to a file of theirs in the same folder is read and saved through:
// the file it names is replaced there and the link stays a link. So is one to a file not made
// yet, which the save makes.
TEST_F(ScoreLinkTest, AnOwnLinkToAnOwnFileInTheFolderIsFollowed) {
  for (const bool fileThere : {true, false}) {
    if (!fileThere) std::filesystem::remove(PathOf("scores/REAL.TOP"));
    std::filesystem::remove(PathOf("scores/GORVANE.TOP"));
    std::filesystem::create_symlink("REAL.TOP", PathOf("scores/GORVANE.TOP"));
    SetErrorTrap(true);
    std::string line;
    EXPECT_EQ(OpenFile("GORVANE.TOP", FileMode::Reading),
              fileThere ? Status::Ok : Status::FileNotFound);
    if (fileThere) {
      EXPECT_EQ(ReadItem(line), Status::Ok);
    }
    CloseFile();
    EXPECT_EQ(line, fileThere ? "real" : "");
    EXPECT_EQ(Save("GORVANE.TOP", "new"), Status::Ok);
    EXPECT_EQ(LinkText(), "REAL.TOP");
    EXPECT_EQ(Contents("scores/REAL.TOP"), "new\r\n");
    EXPECT_EQ(ScoreEntries().size(), std::string("GORVANE.TOP REAL.TOP ").size());
    EXPECT_EQ(Contents("decoy"), "decoy\r\n");
  }
}

TEST_F(ScoreLinkTest, ALinkOutOfTheFolderOrToAnotherLinkIsNeitherReadNorWritten) {
  std::filesystem::create_directory(PathOf("scores/sub"));
  Put("scores/sub/REAL.TOP", "below\r\n");
  std::filesystem::create_symlink("../decoy", PathOf("scores/OTHER.TOP"));
  const struct {
    std::string aim;
    const char* why;
    const char* named;  // the file the link leads to, which must stay as it was
  } cases[] = {
      {PathOf("decoy"), "to a file outside its folder", "decoy"},
      {"../decoy", "to a file outside its folder", "decoy"},
      {"sub/REAL.TOP", "to a file outside its folder", "scores/sub/REAL.TOP"},
      {PathOf("scores/REAL.TOP"), "to a file outside its folder", "scores/REAL.TOP"},
      {".", "to a file outside its folder", "decoy"},
      {"OTHER.TOP", "to another link", "decoy"},
  };
  for (const auto& c : cases) {
    std::filesystem::remove(PathOf("scores/GORVANE.TOP"));
    std::filesystem::create_symlink(c.aim, PathOf("scores/GORVANE.TOP"));
    ExpectRefused(c.why, c.named);
  }
}

// Another user's link, or an own link to another user's file. Only root can give a link or a
// file away, so these run only when the tests run as root.
TEST_F(ScoreLinkTest, ALinkOrAFileOfAnotherUserIsNeitherReadNorWritten) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can make a link or a file of another user";
  std::filesystem::create_symlink("REAL.TOP", PathOf("scores/GORVANE.TOP"));
  ASSERT_EQ(::lchown(PathOf("scores/GORVANE.TOP").c_str(), 65534, 65534), 0);
  ExpectRefused("of another user", "scores/REAL.TOP");
  ASSERT_EQ(::lchown(PathOf("scores/GORVANE.TOP").c_str(), 0, 0), 0);
  ASSERT_EQ(::chown(PathOf("scores/REAL.TOP").c_str(), 65534, 65534), 0);
  ExpectRefused("to another user's file", "scores/REAL.TOP");
}

}  // namespace
