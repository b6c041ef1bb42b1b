// The temporary-and-rename write. Each temporary is held under an exclusive flock(2) lock while
// its write runs: the kernel drops the lock when the writer dies, however it dies, so a
// temporary that can be locked by someone else belongs to a write that will never finish.
#include "console/files/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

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

// The file a write of `path` replaces: a symbolic link is followed, so the link stays a link.
bool ResolveTarget(const std::string& path, std::string& target, FileFailure& failure) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
    target = path;
    return true;
  }
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) == nullptr) return Fail(failure, errno, path);
  target = resolved;
  return true;
}

mode_t NewFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// A fresh temporary beside `target`, locked. Someone clearing stale temporaries may remove it
// between its creation and the lock; then another one is made.
int CreateLockedTemporary(const std::string& target, std::string& temp, FileFailure& failure) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    temp = FolderOf(target) + "/." + NameOf(target) + "." + std::string(TemporaryMark);
    const int fd = static_cast<int>(
        Checked(FileCall::CreateTemporary, [&temp] { return ::mkostemp(temp.data(), O_CLOEXEC); }));
    if (fd < 0) {
      Fail(failure, errno, target);
      failure.reason = "no new file can be made in its folder: " + failure.reason;
      return -1;
    }
    struct stat info {};
    if (::flock(fd, LOCK_EX) == 0 && ::fstat(fd, &info) == 0 && info.st_nlink > 0) return fd;
    ::close(fd);
  }
  Fail(failure, EAGAIN, target);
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
        ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::lstat(path.c_str(), &named) == 0 &&
        named.st_dev == held.st_dev && named.st_ino == held.st_ino) {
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
  if (!ResolveTarget(path, target, failure)) return false;
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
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
