// The temporary-and-rename write. Each temporary is held under an exclusive flock(2) lock while
// its write runs: the kernel drops the lock when the writer dies, however it dies, so a
// temporary that can be locked by someone else belongs to a write that will never finish. Where
// the file system offers no locks the write goes on without one; its stale temporaries are then
// never taken for dead, and stay.
#include "console/files/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstring>
#include <ctime>

#include "console/files/file_faults.h"

namespace {

constexpr std::string_view TemporaryMark = "XXXXXX";

bool Fail(FileFailure& failure, int error, const std::string& path) {
  failure = FileFailure{error, path, std::strerror(error)};
  return false;
}

// Runs a system call unless a failure is injected for it; -1 with errno set when it fails.
template <typename Call>
long Checked(FileCall kind, Call call) {
  if (const int injected = TakeInjectedFailure(kind); injected != 0) {
    errno = injected;
    return -1;
  }
  return static_cast<long>(call());
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool RefuseLink(FileFailure& failure, const std::string& path, const std::string& what) {
  failure = FileFailure{ELOOP, path, "a symbolic link " + what + ", not followed", true};
  return false;
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Six letters and digits that another program cannot guess; where the system gives no random
// bytes, a mix of the clock, the process and a count (the exclusive create keeps any name safe).
std::string RandomMark() {
  static constexpr std::string_view Symbols =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::array<unsigned char, TemporaryMark.size()> bytes{};
  if (::getrandom(bytes.data(), bytes.size(), GRND_NONBLOCK) != static_cast<long>(bytes.size())) {
    static std::uint64_t count = 0;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    std::uint64_t mixed = static_cast<std::uint64_t>(now.tv_nsec) ^
                          (static_cast<std::uint64_t>(::getpid()) << 32) ^ (++count << 48);
    for (unsigned char& byte : bytes) {
      mixed = mixed * 6364136223846793005ULL + 1442695040888963407ULL;
      byte = static_cast<unsigned char>(mixed >> 56);
    }
  }
  std::string mark;
  for (const unsigned char byte : bytes) mark += Symbols[byte % Symbols.size()];
  return mark;
}

// A new, empty temporary ".NAME.XXXXXX" beside `target`, made only where no name is: never
// through a link, never over another file.
int CreateTemporary(const std::string& target, std::string& temp, FileFailure& failure) {
  constexpr int Flags = O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC;
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp = FolderOf(target) + "/." + NameOf(target) + "." + RandomMark();
    const int fd = static_cast<int>(
        Checked(FileCall::CreateTemporary, [&temp] { return ::open(temp.c_str(), Flags, 0600); }));
    if (fd >= 0) return fd;
    if (errno != EEXIST) break;
  }
  Fail(failure, errno, target);
  failure.reason = "no new file can be made in its folder: " + failure.reason;
  return -1;
}

// Errors of a file system that offers no flock(2) (some network and FUSE ones): the write goes
// on unlocked, since the rename alone keeps the target whole.
bool LocksNotOffered(int error) {
  return error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS;
}

long LockTemporary(int fd) {
  long locked = 0;
  do {
    locked = Checked(FileCall::Lock, [fd] { return ::flock(fd, LOCK_EX); });
  } while (locked != 0 && errno == EINTR);
  return locked;
}

// A fresh temporary beside `target`, locked where the file system offers locks. Someone
// clearing stale temporaries may remove it between its creation and the lock; then another one
// is made. No failure leaves one behind.
int CreateLockedTemporary(const std::string& target, std::string& temp, FileFailure& failure) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    const int fd = CreateTemporary(target, temp, failure);
    if (fd < 0) return -1;
    if (LockTemporary(fd) != 0 && !LocksNotOffered(errno)) {
      const int error = errno;
      ::close(fd);
      ::unlink(temp.c_str());
      Fail(failure, error, target);
      failure.reason = "its temporary cannot be locked: " + failure.reason;
      return -1;
    }
    struct stat info {};
    const bool examined = ::fstat(fd, &info) == 0;
    if (examined && info.st_nlink > 0) return fd;
    ::close(fd);
    if (!examined) ::unlink(temp.c_str());
  }
  Fail(failure, EAGAIN, target);
  failure.reason = "another program removed every temporary made for it";
  return -1;
}

// Removes the temporaries of earlier writes of `target` whose writers died: same name pattern,
// same owner, a regular file, and no writer holding its lock. A failure here only leaves them.
void RemoveStaleTemporaries(const std::string& target, const std::string& ownTemp) {
  const std::string folder = FolderOf(target);
  const std::string name = NameOf(target);
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string path = folder + "/" + entry->d_name;
    if (!IsTemporaryOf(entry->d_name, name) || path == ownTemp) continue;
    // Any descriptor will do for the lock; a temporary has the mode of the file it replaces,
    // which may be write-only.
    constexpr int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    int fd = ::open(path.c_str(), O_RDONLY | flags);
    if (fd < 0 && errno == EACCES) fd = ::open(path.c_str(), O_WRONLY | flags);
    if (fd < 0) continue;
    struct stat held {};
    struct stat named {};
    if (::fstat(fd, &held) == 0 && S_ISREG(held.st_mode) && held.st_uid == ::geteuid() &&
        Checked(FileCall::Lock, [fd] { return ::flock(fd, LOCK_EX | LOCK_NB); }) == 0 &&
        ::lstat(path.c_str(), &named) == 0 && named.st_dev == held.st_dev &&
        named.st_ino == held.st_ino) {
      ::unlink(path.c_str());
    }
    ::close(fd);
  }
  ::closedir(dir);
}

// Makes the rename itself durable; a failure here leaves the new file in place regardless.
void SyncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Reports the failure, then drops the temporary; in that order, since `path` is often one of
// the file's own, which the drop clears.
bool Drop(AtomicFile& file, FileFailure& failure, int error, const std::string& path) {
  Fail(failure, error, path);
  AbandonAtomicFile(file);
  return false;
}

}  // namespace

bool FollowOwnLink(const std::string& path, std::string& file, FileFailure& failure) {
  file = path;
  struct stat link {};
  if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return true;
  if (link.st_uid != ::geteuid()) return RefuseLink(failure, path, "of another user");
  std::array<char, NAME_MAX + 1> named{};
  const long length = ::readlink(path.c_str(), named.data(), named.size());
  if (length < 0) return Fail(failure, errno, path);
  const std::string name(named.data(), static_cast<std::size_t>(length));
  if (static_cast<std::size_t>(length) == named.size() || name.empty() || name == "." ||
      name == ".." || name.find('/') != std::string::npos) {
    return RefuseLink(failure, path, "to a file outside its folder");
  }
  file = FolderOf(path) + "/" + name;
  struct stat target {};
  if (::lstat(file.c_str(), &target) != 0) return true;  // none yet: a write makes it
  if (S_ISLNK(target.st_mode)) return RefuseLink(failure, path, "to another link");
  if (target.st_uid != ::geteuid()) return RefuseLink(failure, path, "to another user's file");
  return true;
}

bool IsTemporaryOf(std::string_view name, std::string_view target) {
  if (name.size() != target.size() + 2 + TemporaryMark.size() || name[0] != '.' ||
      name.substr(1, target.size()) != target || name[target.size() + 1] != '.') {
    return false;
  }
  for (const char c : name.substr(target.size() + 2)) {
    const bool alphanumeric =
        (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!alphanumeric) return false;
  }
  return true;
}

bool BeginAtomicFile(const std::string& path, AtomicFile& file, FileFailure& failure) {
  file = AtomicFile{};
  std::string target;
  if (!FollowOwnLink(path, target, failure)) return false;
  struct stat old {};
  const bool exists = ::lstat(target.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) {
    failure =
        FileFailure{0, path, S_ISDIR(old.st_mode) ? "a folder, not a file" : "not a regular file"};
    return false;
  }
  if (exists && ::access(target.c_str(), W_OK) != 0) return Fail(failure, errno, path);
  std::string temp;
  const int fd = CreateLockedTemporary(target, temp, failure);
  if (fd < 0) return false;
  file = AtomicFile{fd, target, temp};
  const mode_t mode = exists ? (old.st_mode & 07777) : NewFileMode();
  if (Checked(FileCall::ChangeMode, [fd, mode] { return ::fchmod(fd, mode); }) != 0) {
    return Drop(file, failure, errno, target);
  }
  RemoveStaleTemporaries(target, temp);
  return true;
}

bool WriteAtomicFile(AtomicFile& file, std::string_view bytes, FileFailure& failure) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const long wrote = Checked(FileCall::Write, [&file, &bytes, done] {
      return ::write(file.fd, bytes.data() + done, bytes.size() - done);
    });
    if (wrote < 0) {
      if (errno == EINTR) continue;
      return Drop(file, failure, errno, file.target);
    }
    done += static_cast<std::size_t>(wrote);
  }
  return true;
}

bool CommitAtomicFile(AtomicFile& file, FileFailure& failure) {
  if (Checked(FileCall::Sync, [&file] { return ::fsync(file.fd); }) != 0) {
    return Drop(file, failure, errno, file.target);
  }
  // Renamed while still open, so the lock guards the temporary up to the last step.
  if (Checked(FileCall::Rename,
              [&file] { return ::rename(file.temp.c_str(), file.target.c_str()); }) != 0) {
    return Drop(file, failure, errno, file.target);
  }
  // The content was flushed to disk before the rename; closing can no longer lose any of it.
  ::close(file.fd);
  SyncFolder(FolderOf(file.target));
  file = AtomicFile{};
  return true;
}

void AbandonAtomicFile(AtomicFile& file) {
  if (file.fd >= 0) ::close(file.fd);
  if (!file.temp.empty()) ::unlink(file.temp.c_str());
  file = AtomicFile{};
}

bool ReplaceFile(const std::string& path, std::string_view bytes, FileFailure& failure) {
  AtomicFile file;
  return BeginAtomicFile(path, file, failure) && WriteAtomicFile(file, bytes, failure) &&
         CommitAtomicFile(file, failure);
}
